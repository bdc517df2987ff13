// The run's worker: one engine module of its own, which keeps the run in its
// run record. The run goes in slices of a few milliseconds; between two of
// them the worker answers the page: a stop ends the run after the step in
// hand, a pause holds it after the slice in hand and a step then makes one
// attempt, and a chart's view gets its drawing data from the record. Reports
// go to the page in batches; the run's end says how many there were. The CSV a
// chart's menu saves is written here too, off the page's thread.
// Before the first message the engine warms up (WarmUp below).
"use strict";

function Rk2WorkerMain() {
    let posted = 0, taken = 0;  // reports posted, and taken in by the page
    let warming = true;  // until the first message: the warm-up's reports go nowhere
    // A slice's reports go in messages of at most 1,024 rows, so that the page
    // takes each in a short task and answers its keys in between.
    let rowWidth = 0, batchValues = 0;  // a report row's doubles, as the module says once ready
    const ready = Rk2Module({onBatch: (values) => {
        if (warming) return;
        for (let at = 0; at < values.length; at += batchValues) {
            const part = values.length <= batchValues ? values : values.slice(at, at + batchValues);
            posted += part.length / rowWidth;
            postMessage({batch: part}, [part.buffer]);
        }
    }});
    const slices = new MessageChannel();  // a yield that lets the page's messages in first, unthrottled
    let run = null;

    // The browser first compiles the module for a quick start, and compiles
    // a function again for speed only once it has run a while, on threads
    // that share the processor with the run: a first run would spend its
    // first tenths of a second at a fraction of its speed, and the page's
    // frames would wait behind the compiler. So while the page is being
    // read, the engine runs on runs of its own, both methods, in slices with
    // a yield between them; any message ends the warm-up before it is
    // handled. After each run the record gives views of it, as the charts
    // ask for them during a run. The record is left empty; the page hears
    // {warm} when done.
    const warmUpSteps = [30000, 10000];  // midpoint, Heun: enough for every hot function
    // Views of the warm-up's run (x, y within ±6, t up to 8), whole and zoomed.
    function WarmUpViews(module, zoom) {
        const plot = {left: 40, top: 20, right: 440, bottom: 320};
        const h = {origin: -6 / zoom, base: 40.5, scale: 399 / (12 / zoom)}, v = {origin: 6 / zoom, base: 20.5, scale: -299 / (12 / zoom)};
        const t = {origin: 0, base: 40.5, scale: 399 / (8 / zoom)}, e = {origin: 1e-9 / zoom, base: 20.5, scale: -299 / (1e-9 / zoom)};
        for (const exact of [false, true]) ViewOf(module, {kind: "arrow", exact, horizontal: h, vertical: v, plot, headReach: 9});
        for (const error of [0, 1, 2]) ViewOf(module, {kind: "area", error, horizontal: t, vertical: e, plot});
    }
    function BeginWarmUpRun(module, method) {
        const fields = {a: 1, Xmin: -5, Xmax: 5, Ymin: -6, Ymax: 6, Time: 8, X0: 0, Y0: -5.5, LocDifParam: 3e-14,
                        StepsNum: 1e9, StartStep: 0.001, BordAqq: 0.0001, method};
        const row = new Float64Array(module._rk2_params_width());
        for (const [name, value] of Object.entries(fields)) row[module.ccall("rk2_params_place", "number", ["string"], [name])] = value;
        RunBegin(module, row);
    }
    // A run of the parameter set's row (rk2_params).
    function RunBegin(module, row) {
        const pointer = module._malloc(row.length * 8);
        module.HEAPF64.set(row, pointer >> 3);
        module._rk2_run_begin(pointer);
        module._free(pointer);
    }
    function EndWarmUp(module) {
        if (!warming) return;
        warming = false;
        BeginWarmUpRun(module, 0);  // an empty record, as before any run
    }
    async function WarmUp(module) {
        const yieldToMessages = () => new Promise((resume) => setTimeout(resume, 0));
        for (const [method, steps] of warmUpSteps.entries()) {
            BeginWarmUpRun(module, method);
            for (let done = 0; done < steps; done += 1000) {
                await yieldToMessages();
                if (!warming) return;
                if (module._rk2_run_slice(1000) !== 0) break;
            }
            module._rk2_run_post();  // (its reports go nowhere)
            for (const zoom of [1, 4, 64]) {
                await yieldToMessages();
                if (!warming) return;
                WarmUpViews(module, zoom);
            }
        }
        EndWarmUp(module);
        postMessage({warm: true});
    }
    ready.then((module) => {
        rowWidth = module._rk2_report_width();
        batchValues = 1024 * rowWidth;
        WarmUp(module);
    });

    function Slice(module) {
        if (!run) return;
        if (run.stop) return End(module, 0, true);
        // A page that draws slower than the engine runs holds the run back, not a queue of reports.
        if (posted - taken > run.ahead) return (run.waiting = true);
        // The user's pause: the attempt in hand is said once, after its
        // reports; each step is one attempt, said in turn.
        if (run.paused) {
            if (run.steps === 0) {
                if (!run.said) {
                    module._rk2_run_post();
                    const at = module._rk2_run_last_attempt() >> 3;
                    postMessage({attempt: Array.from(module.HEAPF64.subarray(at, at + 8))});
                    run.said = true;
                }
                return (run.waiting = true);
            }
            run.steps -= 1;
            run.said = false;
            const outcome = module._rk2_run_attempt();
            if (outcome !== 0) return End(module, outcome === 2 ? 1 : 0, false);
            slices.port2.postMessage(null);
            return;
        }
        // A test that acts at a known step has the run wait there, its reports shown, for the next message.
        const left = run.pauseAfter ? run.pauseAfter - module._rk2_record_count() : Infinity;
        if (left <= 0) {
            module._rk2_run_post();
            return (run.waiting = true);
        }
        const started = performance.now();
        const outcome = module._rk2_run_slice(Math.min(run.reports, left));
        run.said = false;
        const took = performance.now() - started;
        // About 8 ms a slice: short enough for a stop to come soon, long enough to cost nothing.
        if (took < 4) run.reports = Math.min(run.reports * 2, 1 << 20);
        else if (took > 12) run.reports = Math.max(1, run.reports >> 1);
        if (outcome !== 0) return End(module, outcome === 2 ? 1 : 0, false);
        // Where the run stands, for the line under the charts: a few times a second is plenty.
        if (performance.now() - run.progressPosted >= 100) {
            const at = module._rk2_run_progress() >> 3;
            postMessage({progress: Array.from(module.HEAPF64.subarray(at, at + 4))});
            run.progressPosted = performance.now();
        }
        slices.port2.postMessage(null);
    }

    function End(module, outcome, stopped) {
        module._rk2_run_post();
        const summary = module._rk2_run_summary() >> 2;
        postMessage({end: outcome, stopped, steps: module._rk2_record_count(), recordBytes: module._rk2_record_bytes(),
                     summary: Array.from(module.HEAP32.subarray(summary, summary + 3)),
                     text: module.UTF8ToString(module._rk2_run_text()), milliseconds: performance.now() - run.started});
        run = null;
    }

    // One series' drawing data for a view (see RecordRun.cpp): a copy, the module's buffer is reused.
    function ViewOf(module, s) {
        const h = s.horizontal, v = s.vertical, p = s.plot;
        const pointer = s.kind === "arrow"
            ? module._rk2_view_path(s.exact ? 1 : 0, h.origin, h.base, h.scale, v.origin, v.base, v.scale,
                                    p.left, p.top, p.right, p.bottom, s.headReach)
            : module._rk2_view_error(s.error, h.origin, h.base, h.scale, v.origin, v.base, v.scale, p.left, p.right,
                                     v.log ? 1 : 0, v.floor || 0);
        const at = pointer >> 3, heap = module.HEAPF64;
        const length = s.kind === "arrow" ? 2 + heap[at] * 2 + heap[at + 1] * 4 : 1 + heap[at] * 2;
        return heap.slice(at, at + length);
    }

    onmessage = async (event) => {
        const module = await ready;
        EndWarmUp(module);
        const message = event.data;
        if (message.params) {
            RunBegin(module, message.params);
            posted = taken = 0;
            run = {stop: false, reports: 64, ahead: message.ahead, pauseAfter: message.pauseAfter || 0, waiting: false,
                   paused: false, steps: 0, said: false, started: performance.now(), progressPosted: performance.now()};
            slices.port1.onmessage = () => Slice(module);
            Slice(module);
        } else if (message.stop || message.resume || message.pause || message.step || message.taken !== undefined) {
            if (!run) return;
            if (message.stop) run.stop = true;
            else if (message.pause) {  // F8: pause, or go on
                run.paused = !run.paused;
                run.steps = 0;
            } else if (message.step) {  // F9: pause, or one attempt more
                if (run.paused) run.steps += 1;
                run.paused = true;
            }
            else if (message.resume) run.pauseAfter = 0;  // a test's wait is over: the run goes on
            else taken = message.taken;
            if (run.waiting) {
                run.waiting = false;
                Slice(module);
            }
        } else if (message.view) {
            // The reports made so far go first: the view holds every one of them.
            module._rk2_run_post();
            const data = message.view.series.map((s) => ViewOf(module, s));
            postMessage({view: message.view.id, data}, data.map((d) => d.buffer));
        } else if (message.csv) {
            // The run's CSV, as bytes: what the engine's writer wrote, to the byte.
            const pointer = module._malloc(message.csv.params.length * 8);
            module.HEAPF64.set(message.csv.params, pointer >> 3);
            const text = message.csv.attempts !== undefined ? module._rk2_attempts_csv(pointer, message.csv.attempts)
                : module._rk2_csv(pointer, message.csv.steps, message.csv.stepsAttempts);
            module._free(pointer);
            const bytes = module.HEAPU8.slice(text, text + module._rk2_csv_length());
            postMessage({csv: bytes}, [bytes.buffer]);
        } else if (message.memory) {
            postMessage({memory: {steps: module._rk2_record_count(), recordBytes: module._rk2_record_bytes()}});
        }
    };
}
