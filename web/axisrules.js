// Interim: the axis rules (automatic range, tick choice, label format) as the
// desktop's toolkit/chart/ChartAxis.* and ValueFormat.* state them. Those are
// Qt-bound today and are being moved below Qt; once they are, the module
// (Rk2Web.cpp) binds them and this file goes.
"use strict";

const Rk2AxisRules = (() => {
    // A round spacing: mantissa 1, 2 or 5 times a power of ten, not below raw.
    function StepAtLeast(raw) {
        let exponent = Math.floor(Math.log10(raw));
        for (;;) {
            for (const mantissa of [1, 2, 5]) {
                const value = Number(`${mantissa}e${exponent}`);
                if (value >= raw * (1 - 1e-12)) return {mantissa, exponent, value};
            }
            exponent++;
        }
    }
    const Multiple = (step, k) => Number(`${k * step.mantissa}e${step.exponent}`);

    // Room for the data, with headroom on the side that grew since the last fit.
    function fitRange(extent, previous) {
        if (!extent) return {min: 0, max: 1};
        let {min, max} = extent;
        if (max - min <= Math.abs(max) * 1e-12) {
            const half = min === 0 ? 1 : Math.abs(min) * 0.1;
            return {min: min - half, max: max + half};
        }
        const span = max - min;
        if (previous) {
            if (min < previous.min) min -= span * 0.05;
            if (max > previous.max) max += span * 0.05;
        }
        const step = StepAtLeast((max - min) / 20);
        const lo = Math.floor(min / step.value), hi = Math.ceil(max / step.value);
        return {min: Multiple(step, lo), max: Multiple(step, hi)};
    }

    function ticks(range, length, spacing, decimals) {
        const span = range.max - range.min;
        if (!(span > 0) || length <= 1 || !Number.isFinite(span)) return [];
        const maxTicks = Math.max(1, Math.floor(length / Math.max(spacing, 1)));
        let step = StepAtLeast(span / maxTicks);
        const finest = Number(`1e${-decimals}`);
        if (step.value < finest) step = {mantissa: 1, exponent: -decimals, value: finest};
        const first = Math.ceil(range.min / step.value - 1e-9), last = Math.floor(range.max / step.value + 1e-9);
        const out = [];
        for (let k = first; k <= last && out.length <= maxTicks; k++) {
            const value = Multiple(step, k);
            if (value >= range.min && value <= range.max) out.push(value);
        }
        return out;
    }

    function dateTicks(range, length, spacing) {
        return ticks(range, length, spacing, 0);
    }

    // "#,##0.###": digit groups, up to `decimals` decimals without trailing zeros.
    let numberFormats = {};
    function label(value, decimals) {
        const key = String(decimals);
        numberFormats[key] ||= new Intl.NumberFormat(undefined, {maximumFractionDigits: decimals, useGrouping: true});
        const text = numberFormats[key].format(value);
        return /^-[0\D]*$/.test(text) ? text.slice(1) : text;
    }

    // A view must hold at least a thousand doubles and be finite.
    function viewable(range) {
        if (!Number.isFinite(range.min) || !Number.isFinite(range.max) || !(range.max > range.min)) return false;
        return range.max - range.min >= 1000 * Math.max(Number.EPSILON * Math.max(Math.abs(range.min), Math.abs(range.max)), 5e-324);
    }

    return {fitRange, ticks, dateTicks, label, viewable};
})();
