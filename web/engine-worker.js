// The engine's side of the page, in a Web Worker that the page starts from the text of its
// element "engine-source": this script follows the engine's own (OvlpackEngine). Each message
// names a C function of EngineCalls.cpp and its arguments, each text of which goes in as its
// UTF-8 bytes and their number; the answer is that function's JSON.
"use strict";

const engine = OvlpackEngine();

/// Calls the engine's C function `name` with `args` and returns its answer, parsed.
function callEngine(module, name, args) {
    const copies = [];
    try {
        const values = args.flatMap((arg) => {
            if (typeof arg !== "string")
                return [arg];
            const size = module.lengthBytesUTF8(arg);
            const copy = module._malloc(size + 1);
            if (!copy)
                throw new Error("out of memory");
            copies.push(copy);
            module.stringToUTF8(arg, copy, size + 1);
            return [copy, size];
        });
        const answer = module["_" + name](...values);
        try {
            return JSON.parse(module.UTF8ToString(answer));
        } finally {
            module._OvlpackFree(answer);
        }
    } finally {
        copies.forEach((copy) => module._free(copy));
    }
}

self.onmessage = async ({ data }) => {
    let reply;
    try {
        reply = { id: data.id, answer: callEngine(await engine, data.call, data.args) };
    } catch (error) {
        reply = { id: data.id, failure: String((error && error.message) || error) };
    }
    self.postMessage(reply);
};
