@ECHO OFF
REM A short tour of ZOLV. Run it from the directory that holds ZOLV.COM.
ZOLV COLOR normal clear
ZOLV BOX 1 3 9 40 2
ZOLV COLOR bright yellow on black
ZOLV LOCATE 2 5
ZOLV SAY "ZOLV demo"
ZOLV COLOR normal
ZOLV LOCATE 4 5
ZOLV CALC 7 * 6
ZOLV SAY "7 * 6 = " %RESULT%
ZOLV CALC %RESULT% / 5
ZOLV LOCATE 5 5
ZOLV SAY "42 / 5 = " %RESULT%
ZOLV CALC -17 a
ZOLV LOCATE 6 5
ZOLV SAY "absolute value of -17 = " %RESULT%
ZOLV COLOR bright green
ZOLV LOCATE 8 5
ZOLV SAY "Done."
ZOLV COLOR normal
ZOLV LOCATE 12 1
