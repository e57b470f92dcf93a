// screen_png SCREEN FONT OUT.png: draws an 80 x 25 text screen as a VGA
// shows it, 720 x 400 pixels: 9 x 16 character cells from the 8 x 16
// font, the ninth column repeating the eighth for the line-drawing
// characters C0h to DFh and blank for the others, the 16-colour palette,
// attribute bit 7 as blink (drawn in its visible phase), and the
// underline cursor in rows 14 and 15 of its cell.
//
// SCREEN is what SCRDUMP writes (4,000 bytes of character and attribute
// pairs, then the cursor's column and row); FONT is what FONTDUMP writes
// (4,096 bytes, 16 per character).
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

const unsigned char Palette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

enum { Columns = 80, Rows = 25, CellWidth = 9, CellHeight = 16,
       Width = Columns * CellWidth, Height = Rows * CellHeight };

std::vector<unsigned char> read_file(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// One palette index per pixel.
std::vector<unsigned char> render(const std::vector<unsigned char>& screen,
                                  const std::vector<unsigned char>& font)
{
    std::vector<unsigned char> pixels(Width * Height);
    const int cursor_column = screen[4000], cursor_row = screen[4001];
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const unsigned char c = screen[(row * Columns + column) * 2];
            const unsigned char attribute = screen[(row * Columns + column) * 2 + 1];
            const unsigned char fg = attribute & 0x0F, bg = (attribute >> 4) & 0x07;
            const bool cursor = row == cursor_row && column == cursor_column;
            for (int y = 0; y < CellHeight; ++y) {
                unsigned bits = font[c * CellHeight + y] << 1;
                if (c >= 0xC0 && c <= 0xDF)
                    bits |= (bits >> 1) & 1;
                if (cursor && y >= 14)
                    bits = 0x1FF;
                unsigned char* line = &pixels[(row * CellHeight + y) * Width + column * CellWidth];
                for (int x = 0; x < CellWidth; ++x)
                    line[x] = (bits >> (CellWidth - 1 - x)) & 1 ? fg : bg;
            }
        }
    }
    return pixels;
}

bool write_png(const char* name, const std::vector<unsigned char>& pixels)
{
    FILE* out = std::fopen(name, "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, Width, Height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {Palette[i][0], Palette[i][1], Palette[i][2]};
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    png_set_packing(png);
    for (int y = 0; y < Height; ++y)
        png_write_row(png, &pixels[y * Width]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: screen_png SCREEN FONT OUT.png\n");
        return 2;
    }
    const std::vector<unsigned char> screen = read_file(argv[1]);
    const std::vector<unsigned char> font = read_file(argv[2]);
    if (screen.size() != 4002 || font.size() != 4096) {
        std::fprintf(stderr, "screen_png: want a 4002-byte screen and a 4096-byte font\n");
        return 1;
    }
    if (!write_png(argv[3], render(screen, font))) {
        std::fprintf(stderr, "screen_png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
