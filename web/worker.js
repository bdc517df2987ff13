// The run's worker: one engine module of its own; a run's reports go to the
// page in batches, and its end with the fault text if a fault ended it.
"use strict";

function Rk2WorkerMain() {
    const ready = Rk2Module({onBatch: (values) => postMessage({batch: values}, [values.buffer])});
    onmessage = async (event) => {
        const module = await ready;
        const pointer = module._malloc(13 * 8);
        module.HEAPF64.set(event.data.params, pointer >> 3);
        const started = performance.now();
        const outcome = module.ccall("rk2_run", "number", ["number"], [pointer]);
        module._free(pointer);
        const summary = module.ccall("rk2_run_summary", "number", [], []) >> 2;
        postMessage({end: outcome, text: module.ccall("rk2_text", "string", [], []),
                     summary: Array.from(module.HEAP32.subarray(summary, summary + 3)),
                     milliseconds: performance.now() - started});
    };
}
