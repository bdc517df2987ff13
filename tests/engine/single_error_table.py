#!/usr/bin/env python3
"""Writes the table of CatenaryModelTest.cpp's single solution's own error:
the true state after time t on the catenary through (Xs, Ys), by mpmath at 50
digits, each value with 25 significant digits. The arguments are doubles, so
exact on every back end. Run it from this folder and paste its output into the
test when the arguments change."""
from mpmath import mp, mpf, asinh, sinh, cosh, nstr

mp.dps = 50

# (a, Xs, Ys, t)
STATES = [
    (1.0, 0.0, -5.5, 0.001),   # the window's default curve, its first step
    (1.0, 0.0, -5.5, 1.0),
    (1.0, 3.25, 2.5, 0.0078125),
    (-3.0, 1.0, -2.0, 0.1),
    (0.7, 0.0, 50.0, 0.01),    # large |Y|: a higher floor
    (1e-4, 0.0, 0.5, 0.25),    # small a: the X offset is large
    (2.5, -4.0, 0.125, 0.5),
]


def exact(a, xs, ys, t):
    k = asinh(ys)
    return xs + (cosh(a * t + k) - cosh(k)) / a, sinh(a * t + k)


for a, xs, ys, t in STATES:
    x, y = exact(mpf(a), mpf(xs), mpf(ys), mpf(t))
    print(f'    {{{a!r}, {xs!r}, {ys!r}, {t!r}, "{nstr(x, 25, strip_zeros=False)}", "{nstr(y, 25, strip_zeros=False)}"}},')
