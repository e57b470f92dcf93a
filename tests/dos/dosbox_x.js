// Runs one DOSBox-X session (the WebAssembly build of the npm package
// "emulators") for tests/dos/dosbox.py.
//
//   node dosbox_x.js DIST WORK MARKER
//
// DIST is the package's dist folder. WORK holds dosbox.conf and the folder
// c/, whose files become drive C:. The configuration's [autoexec] runs the
// batch file and then echoes MARKER; once that line reaches the emulator's
// standard output the session is over, and every file of drive C: is
// written back into c/, which is emptied first, and the empty file
// WORK/ended is written. Without that file the emulator crashed and the
// run says nothing.

"use strict";

const fs = require("fs");
const path = require("path");

const [dist, work, marker] = process.argv.slice(2);

// The emulator gives Node's event loop a turn through an Asyncify sleep
// (syncSleep in wdosbox-x.js, at most one each 24 ms). A sleep taken while
// DOS_Terminate, device_CON::Write or is_ANSI_installed (which CLS calls
// with the ANSI driver off) is on the WebAssembly stack traps when it
// resumes, so such a sleep is declined; a later one is taken instead.
// The function numbers come from the package's own symbol map. The check
// runs only where syncSleep is about to start a sleep (a stack trace costs
// some 50 microseconds, and syncSleep is called many thousand times a
// second): wdosbox-x.js is patched there as it is loaded.
const UNSAFE_NAMES = ["DOS_Terminate(", "device_CON::Write(", "is_ANSI_installed("];

function unsafeFunctions() {
    const symbols = fs.readFileSync(path.join(dist, "wdosbox-x.js.symbols"), "latin1");
    const numbers = [];
    for (const line of symbols.split("\n")) {
        const colon = line.indexOf(":");
        const name = line.slice(colon + 1);
        if (UNSAFE_NAMES.some((unsafe) => name.startsWith(unsafe))) {
            numbers.push(Number(line.slice(0, colon)));
        }
    }
    if (numbers.length !== UNSAFE_NAMES.length) {
        throw new Error("symbol map: expected each of " + UNSAFE_NAMES.join(" "));
    }
    return new RegExp("wasm-function\\[(" + numbers.join("|") + ")\\]");
}

const UNSAFE = unsafeFunctions();

globalThis.zolvDeclineSleep = function () {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = Infinity;
    const stack = new Error().stack;
    Error.stackTraceLimit = limit;
    return UNSAFE.test(stack);
};

// The package loads wdosbox-x.js with require(); the patched text waits in
// require's cache. It declines in syncSleep right after the test that
// returns when the last sleep was less than 24 ms ago, while no sleep is
// under way.
function preloadPatchedEmulator() {
    const file = path.resolve(dist, "wdosbox-x.js");
    const skip = "if(!nonSkippable&&now-Module.last_wakeup<24){return}";
    const text = fs.readFileSync(file, "utf8");
    if (text.split(skip).length !== 2) {
        throw new Error("wdosbox-x.js: syncSleep is not as expected");
    }
    const NodeModule = require("module");
    const loaded = new NodeModule(file, module);
    loaded.filename = file;
    loaded.paths = NodeModule._nodeModulePaths(path.dirname(file));
    loaded._compile(text.replace(skip, skip + "if(globalThis.zolvDeclineSleep()){return}"), file);
    loaded.loaded = true;
    require.cache[file] = loaded;
}

preloadPatchedEmulator();
require(path.join(dist, "emulators.js"));
const emulators = globalThis.emulators;
emulators.pathPrefix = dist.endsWith("/") ? dist : dist + "/";

function filesUnder(root, prefix = "") {
    const entries = [];
    for (const name of fs.readdirSync(path.join(root, prefix))) {
        const relative = prefix ? prefix + "/" + name : name;
        if (fs.statSync(path.join(root, relative)).isDirectory()) {
            entries.push(...filesUnder(root, relative));
        } else {
            // A fresh array each: a small Buffer is a view into a shared
            // pool, and the package would send the whole pool.
            entries.push({ path: relative, contents: new Uint8Array(fs.readFileSync(path.join(root, relative))) });
        }
    }
    return entries;
}

function treeFiles(node, prefix, into) {
    for (const child of node.nodes || []) {
        const relative = prefix ? prefix + "/" + child.name : child.name;
        if (child.nodes === null) {
            into.push(relative);
        } else if (relative !== ".jsdos") {
            into.push(relative + "/");
            treeFiles(child, relative, into);
        }
    }
    return into;
}

async function main() {
    const drive = path.join(work, "c");
    const config = fs.readFileSync(path.join(work, "dosbox.conf"), "latin1");
    const ci = await emulators.dosboxXNode([config, ...filesUnder(drive)]);
    let output = "";
    let ended = false;
    const end = new RegExp(marker + "\\r?\\n");
    ci.events().onStdout(async (message) => {
        output += message;
        if (ended || !end.test(output)) {
            return;
        }
        ended = true;
        const names = treeFiles(await ci.fsTree(), "", []);
        fs.rmSync(drive, { recursive: true, force: true });
        fs.mkdirSync(drive);
        for (const name of names) {
            if (name.endsWith("/")) {
                fs.mkdirSync(path.join(drive, name), { recursive: true });
            } else {
                fs.writeFileSync(path.join(drive, name), await ci.fsReadFile(name));
            }
        }
        fs.writeFileSync(path.join(work, "console.txt"), output, "latin1");
        // The session is over: the file "ended" says so. Ending Node
        // normally would take half a second more, tearing the emulator
        // down.
        fs.writeFileSync(path.join(work, "ended"), "");
        process.kill(process.pid, "SIGKILL");
    });
}

// A crash: its error and the WebAssembly stack, without the minified line
// Node would print first.
function crashed(error) {
    fs.writeSync(2, String((error && error.stack) || error) + "\n");
    process.exit(3);
}

process.on("uncaughtException", crashed);
process.on("unhandledRejection", crashed);
main().catch(crashed);
