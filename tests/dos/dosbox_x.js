// Runs one DOSBox-X session (the WebAssembly build of the npm package
// "emulators") for tests/dos/dosbox.py.
//
//   node dosbox_x.js DIST WORK MARKER
//
// DIST is the package's dist folder. WORK holds dosbox.conf and the folder
// c/, whose files become drive C:. The configuration's [autoexec] runs the
// batch file and then echoes MARKER; once that line reaches the emulator's
// standard output the session is over, and every file of drive C: is
// written back into c/, which is emptied first. Exit code 0 then; any
// other exit code means the emulator crashed and the run says nothing.

"use strict";

const fs = require("fs");
const path = require("path");

const [dist, work, marker] = process.argv.slice(2);

// The emulator gives Node's event loop a turn through an Asyncify sleep
// (the import syncSleep). A sleep taken while DOS_Terminate or
// device_CON::Write is on the WebAssembly stack traps when it resumes, so
// such a sleep is declined; a later one is taken instead. The function
// numbers come from the package's own symbol map.
function unsafeFunctions() {
    const symbols = fs.readFileSync(path.join(dist, "wdosbox-x.js.symbols"), "latin1");
    const numbers = [];
    for (const line of symbols.split("\n")) {
        const colon = line.indexOf(":");
        const name = line.slice(colon + 1);
        if (name.startsWith("DOS_Terminate(") || name.startsWith("device_CON::Write(")) {
            numbers.push(Number(line.slice(0, colon)));
        }
    }
    if (numbers.length !== 2) {
        throw new Error("symbol map: expected DOS_Terminate and device_CON::Write");
    }
    return new RegExp("wasm-function\\[(" + numbers.join("|") + ")\\]");
}

const UNSAFE = unsafeFunctions();

function guarded(syncSleep) {
    return function (...args) {
        const limit = Error.stackTraceLimit;
        Error.stackTraceLimit = Infinity;
        const stack = new Error().stack;
        Error.stackTraceLimit = limit;
        if (UNSAFE.test(stack)) {
            return undefined;
        }
        return syncSleep.apply(this, args);
    };
}

const instantiate = WebAssembly.instantiate;
WebAssembly.instantiate = function (module, imports, ...rest) {
    for (const group of Object.values(imports || {})) {
        for (const [key, value] of Object.entries(group)) {
            if (typeof value === "function" && value.name === "syncSleep") {
                group[key] = guarded(value);
            }
        }
    }
    return instantiate.call(this, module, imports, ...rest);
};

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
        process.exit(0);
    });
}

main().catch((error) => {
    console.error(error);
    process.exit(3);
});
