#include "StartReading.h"

void ReadStartEntries(TRunParams& params, const TStartEntries& entries)
{
    params.ParamA = entries.Number("edParamA");
    params.Xmin = entries.Number("edXmin");
    params.Xmax = entries.Number("edXmax");
    params.Ymin = entries.Number("edYmin");
    params.Ymax = entries.Number("edYmax");
    params.X0 = entries.Number("edX0");
    params.Y0 = entries.Number("edY0");
    params.LocDifParam = entries.Number("edLocDifParam");
    params.StepsNum = entries.StepsNum();
    params.Time = entries.Number("edTime");
    params.StartStep = entries.Number("edStartStep");
    params.BordAqq = entries.Number("edBordAqq");
    params.MetChoose = entries.MethodIndex() == 1 ? mkHeun : mkMidpoint;
}
