#pragma once
// A parameter set as the page hands it to the module: 14 doubles in the order
// of TRunParams (rk2_params writes them so), the method and the exact solution
// as 0 or 1.

#include "RunParams.h"

#include <cstdint>

inline TRunParams ReadParamsRow(const double* v)
{
    TRunParams p;
    p.ParamA = v[0], p.Xmin = v[1], p.Xmax = v[2], p.Ymin = v[3], p.Ymax = v[4], p.Time = v[5];
    p.X0 = v[6], p.Y0 = v[7], p.LocDifParam = v[8], p.StepsNum = std::int32_t(v[9]);
    p.StartStep = v[10], p.BordAqq = v[11], p.MetChoose = v[12] == 1.0 ? mkHeun : mkMidpoint;
    p.Exact = v[13] == 1.0 ? exPrecise : exSingle;
    return p;
}
