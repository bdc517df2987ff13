#!/usr/bin/env python3
"""Writes the table of ExtendedHyperbolicTest.cpp: sinh, arsinh and ln at
arguments that are doubles (so exact on every back end), by mpmath at 40
digits, each value with 25 significant digits. Run it from this folder and
paste its output into the test when the arguments change."""
from mpmath import mp, mpf, sinh, asinh, log, nstr

mp.dps = 40

SINH = [0.0, 1e-300, 2.5e-10, 0.125, 0.3, 0.4999999999999999, 0.5, 0.75, 1.0, 2.5, -3.0, 14.5, 40.0, 700.0,
        -710.5, 11000.0]
ARSINH = [0.0, 1e-310, 3e-20, 1e-8, 0.1, 0.2499999999999999, 0.25, -0.5, 1.0, 5.5, -5.5, 1e6, -1e6, 1e154,
          1.7e308]
LOG = [1.0, 1.0000000000000002, 1.25, 1.4142135623730951, 1.414213562373095, 1.5, 2.0, 3.0, 7.9, 1e10, 1e300]


def lines(name, arguments, function):
    for x in arguments:
        print(f'    {{{name}, {x!r}, "{nstr(function(mpf(x)), 25, strip_zeros=False)}"}},')


lines("fnSinh", SINH, sinh)
lines("fnArsinh", ARSINH, asinh)
lines("fnLog", LOG, log)
