#!/usr/bin/env python3
"""rk2trace --exact precise against mpmath: the errors of every report, measured
anew from the report's own states at 80 significant digits.

The true global error is taken at the exact sum of the steps (the Step column,
summed as fractions), from the entered start point; the true local error from
the report's previous state after its step. Each must match the report to
1e-4 relative, or to 1e-17 of the state's size where the error is as small as
the double rounding of the state itself. The closed form here is the plain one
(cosh differences, at enough digits to make up for their cancellation), not
the program's.

usage: precise_reference_check.py [EMULATOR...] RK2TRACE
"""
import subprocess
import sys
from fractions import Fraction

from mpmath import mp, mpf, asinh, sinh, cosh, sqrt

mp.dps = 80
RELATIVE = mpf("1e-4")
OF_STATE = mpf("1e-17")

# (a, y0, tolerance, attempts[, first step]): the region is wide enough for the
# budget to end the run, so that every tolerance gets a stretch of steps.
CASES = [
    (1, 0.5, 1e-1, 60, 2),  # steps of a*h > 1
    (-3, -2, 1e-2, 60, 1),
    (1, -5.5, 1e-4, 100),   # the window's default run
    (1, -5.5, 1e-12, 1500),
    (1, -5.5, 1e-13, 1500),
    (1e-8, -5.5, 1e-12, 800),
    (1e-8, 3, 1e-4, 400),
    (1e-38, -5.5, 1e-12, 400),
    (1e-38, 0.25, 1e-4, 200),
    (0, 2, 1e-12, 200),
    (-2.5, 0.125, 1e-12, 1500),
    (1e3, 1e6, 1e-12, 400),
    (1e3, -1e6, 1e-4, 400),
    (1, 1e6, 1e-12, 800),
    (1, -1e6, 1e-4, 800),
    (0.7, -50, 1e-12, 800),
    (0.7, 50, 1e-13, 800),
]


def exact(a, xs, ys, t):
    """The state after time t on the catenary through (xs, ys), mpf in, mpf out."""
    if a == 0:
        return xs + ys * t, ys
    k = asinh(ys)
    return xs + (cosh(a * t + k) - cosh(k)) / a, sinh(a * t + k)


def close(ours, truth, size):
    return abs(ours - truth) <= max(RELATIVE * truth, OF_STATE * size)


def check(trace, method, a, y0, tol, steps, h0=0.001):
    args = trace + ["--exact", "precise", "--h0", repr(h0), "--a", repr(a), "--y0", repr(y0), "--x0", "0", "--tol", repr(tol),
                    "--steps", str(steps), "--method", method, "--xmin", "-1e300", "--xmax", "1e300",
                    "--ymin", "-1e300", "--ymax", "1e300", "--time", "1e300"]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.splitlines()
    if not out[-1].endswith(" exact=precise"):
        return [f"last line does not name the reference: {out[-1]!r}"]
    rows = [[float(v) for v in line.split(",")] for line in out[1:-1]]
    if not rows:
        return ["no reports"]
    failures = []
    worst = [0.0, 0.0]  # the largest relative difference of each error
    used = 0.0  # the largest share of the allowed difference a report takes (1: the limit)
    am, x0, ym = mpf(a), mpf(0), mpf(y0)
    elapsed = Fraction(0)
    for n, r in enumerate(rows, 1):
        step, xprev, yprev, xnew, ynew = r[1], r[2], r[3], r[4], r[5]
        elapsed += Fraction(step)
        size = max(abs(mpf(xnew)), abs(mpf(ynew)))
        xg, yg = exact(am, x0, ym, mpf(elapsed.numerator) / elapsed.denominator)
        xl, yl = exact(am, mpf(xprev), mpf(yprev), mpf(step))
        for i, (name, ours, (xe, ye)) in enumerate((("GlobErr", r[10], (xg, yg)), ("LocErr", r[11], (xl, yl)))):
            truth = sqrt((xe - xnew) ** 2 + (ye - ynew) ** 2)
            if not close(mpf(ours), truth, size):
                failures.append(f"report {n}: {name} {ours!r}, true {mp.nstr(truth, 12)} (state size {mp.nstr(size, 6)})")
            difference = abs(mpf(ours) - truth)
            if truth > 0:
                worst[i] = max(worst[i], float(difference / truth))
            used = max(used, float(difference / max(RELATIVE * truth, OF_STATE * size)))
    print(f"{method:8} a={a!r:6} y0={y0!r:8} tol={tol!r:6}: {len(rows):5} reports, largest difference: relative "
          f"GlobErr {worst[0]:.1e} LocErr {worst[1]:.1e}; {used:.1e} of the allowed")
    return failures


def main():
    trace = sys.argv[1:]
    failures = 0
    for case in CASES:
        for method in ("midpoint", "heun"):
            found = check(trace, method, *case)
            for f in found[:5]:
                print(f"FAIL {method} {case}: {f}")
            failures += len(found)
    if failures:
        print(f"{failures} errors differ from mpmath's")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
