// The page's axes follow a run report by report, as the desktop's do, though
// the reports reach the module in batches (rk2_reports_take). Under node,
// with the page's module.
import assert from "node:assert/strict";
import {createRequire} from "node:module";
import path from "node:path";
import {test} from "./browser.mjs";
import {PageDir} from "./browser.mjs";

const Rk2Module = createRequire(import.meta.url)(path.join(PageDir, "rk2web.js"));
const module = await Rk2Module();
const Fields = module._rk2_report_width();  // a report row, a double a column of the CSV
const Column = (name) => module.ccall("rk2_report_column", "number", ["string"], [name]);

// Axes as the page sets them up: which chart and side, the columns shown, whether areas stand on it.
const Axes = [
    {chart: "chartDiff", side: 0, columns: ["LocErr", "LocErrEst"], area: true},
    {chart: "chartDiff", side: 3, columns: ["T"], area: true},
    {chart: "chartPath", side: 0, columns: ["YPrev", "YNew", "YExPrev", "YEx"], area: false},
    {chart: "chartPath", side: 2, columns: ["XPrev", "XNew", "XExPrev", "XEx"], area: false},
].map((a) => {
    const handle = module.ccall("rk2_axis_new", "number", ["string", "number"], [a.chart, a.side]);
    module._rk2_axis_columns(handle, a.columns.reduce((bits, c) => bits | (1 << Column(c)), 0), a.area ? 1 : 0);
    return {...a, handle};
});

// The ranges of every axis after the rows went in, perCall at a time.
function Follow(rows, perCall) {
    module._rk2_reports_clear();
    for (const axis of Axes) module._rk2_axis_forget(axis.handle);
    const count = rows.length / Fields;
    const pointer = module._malloc(rows.length * 8);
    module.HEAPF64.set(rows, pointer >> 3);
    for (let i = 0; i < count; i += perCall) module._rk2_reports_take(pointer + i * Fields * 8, Math.min(perCall, count - i));
    module._free(pointer);
    return Axes.map((axis) => {
        const at = module._rk2_axis_range(axis.handle) >> 3;
        return [module.HEAPF64[at], module.HEAPF64[at + 1]];
    });
}

// A run's reports, made up: errors that swell and shrink, a path that wanders.
function Reports(count, seed) {
    let state = seed;
    const random = () => (state = (state * 1103515245 + 12345) % 2147483648) / 2147483648;
    const rows = new Float64Array(count * Fields);
    let error = 1e-7, x = 0, y = -5.5;
    for (let k = 0; k < count; k++) {
        const row = rows.subarray(k * Fields, (k + 1) * Fields);
        error *= 0.7 + random() * 0.65;
        const dx = (random() - 0.3) * 0.1, dy = (random() - 0.4) * 0.2;
        const values = {T: 0.01 * (k + 1), Step: 0.01, XPrev: x, YPrev: y, XNew: x + dx, YNew: y + dy, XExPrev: x,
                        YExPrev: y, XEx: x + dx, YEx: y + dy, GlobErr: error * 3, LocErr: error, LocErrEst: error * 0.9};
        for (const [name, value] of Object.entries(values)) row[Column(name)] = value;
        x += dx;
        y += dy;
    }
    return rows;
}

test("the axes come out the same whether the reports arrive one by one or in batches of any size", () => {
    for (let seed = 1; seed <= 40; seed++) {
        const rows = Reports(60, seed);
        const oneByOne = Follow(rows, 1);
        for (const perCall of [7, 60]) assert.deepEqual(Follow(rows, perCall), oneByOne, `seed ${seed}, ${perCall} a batch`);
    }
});

test("infinities and NaN take no part in the axes' ranges", () => {
    const rows = Reports(20, 3);
    const before = Follow(rows, 20);
    const spoilt = new Float64Array(rows.length + 3 * Fields);
    spoilt.set(rows);
    spoilt.fill(Infinity, rows.length, rows.length + Fields);
    spoilt.fill(-Infinity, rows.length + Fields, rows.length + 2 * Fields);
    spoilt.fill(NaN, rows.length + 2 * Fields);
    assert.deepEqual(Follow(spoilt, 5), before);
});
