#pragma once
// The parameter set of one integration run and its acceptance test.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum TMethodKind
{
    mkMidpoint,  // "Метод № 1;": explicit midpoint method
    mkHeun       // "Метод № 2;": Heun's method
};

// Which exact solution the run measures its errors against.
enum TExactKind
{
    exSingle,  // the closed form with three intermediates rounded to single precision
    exPrecise  // the closed form to the extended format's precision
};

struct TRunParams
{
    double ParamA = 0;       // a in x'' = a*sqrt(x'^2 + 1)
    double Xmin = 0;         // region of the phase plane
    double Xmax = 0;
    double Ymin = 0;
    double Ymax = 0;
    double Time = 0;         // end T of the time span [0, T]
    double X0 = 0;           // initial point at t = 0
    double Y0 = 0;
    double LocDifParam = 0;  // local error tolerance
    std::int32_t StepsNum = 0;  // budget of step attempts, accepted and rejected together
    double StartStep = 0;    // initial step length
    double BordAqq = 0;      // width of the stop band at every edge and before Time
    TMethodKind MetChoose = mkMidpoint;
    TExactKind Exact = exSingle;  // not an entry: how the errors are measured
};

// The parameter set the main window's default entries describe.
TRunParams DefaultRunParams();

// Accepts a parameter set only if it describes a run that makes sense; the run
// relies on these rules and checks none of them again. A NaN or infinite field
// is rejected too.
bool ValidateRunParams(const TRunParams& params);

// The fields of the parameter set, for naming them in messages.
enum TRunField
{
    rfParamA, rfXmin, rfXmax, rfYmin, rfYmax, rfTime, rfX0, rfY0,
    rfLocDifParam, rfStepsNum, rfStartStep, rfBordAqq
};

// The field's own name: "a" for ParamA, otherwise the field's name ("Xmin").
const char* FieldName(TRunField field);

// A rule of ValidateRunParams that a set breaks: Field must be finite, or
// greater than 0, or compare with Other as the kind says.
struct TBrokenRule
{
    enum TKind { kFinite, kPositive, kLessThan, kNotLessThan, kNotGreaterThan };
    TKind Kind;
    TRunField Field;
    TRunField Other = rfParamA;  // the field compared with (kLessThan, kNotLessThan, kNotGreaterThan)
};

// The first rule the set breaks; none when it is accepted. The rules are tested
// in a fixed order, the finiteness of every field first.
std::optional<TBrokenRule> FirstBrokenRule(const TRunParams& params);

// Every rule the set breaks, in the same order; only the finiteness rules
// when a field is not finite (the others say nothing then).
std::vector<TBrokenRule> BrokenRules(const TRunParams& params);

// The rule as a sentence, the fields named by nameOf
// (e.g. "Xmin must be less than Xmax", "--tol must be greater than 0").
std::string RuleText(const TBrokenRule& rule, const char* (*nameOf)(TRunField) = FieldName);
