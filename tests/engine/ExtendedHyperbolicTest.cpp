// sinh, arsinh and ln of the extended format against mpmath: the table is
// hyperbolic_table.py's output (40 digits, rounded to 25). Every argument is
// a double, exact on every back end; each result must lie within two units
// in the last place of the extended format.

#include "ExtendedHyperbolic.h"
#include "FloatingPointFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Runs three functions of the extended format over a table of cases and compares each result with
// reference digits, then probes sinh on its own near overflow. A case's function tag picks the
// call and also indexes the name printed on failure. Both tests hold a precision scope throughout
// and end by reading the floating-point flags, so a wrong value and a stray error are caught
// separately.
enum TFunction { fnSinh, fnArsinh, fnLog };

struct TCase
{
    TFunction Function;
    double Argument;
    // Kept as text so that no digits are lost to a double literal; the sinh(11000) row, about
    // 8.7e+4776, lies far outside the range of double.
    const char* Value;
};

constexpr TCase kCases[] = {
    {fnSinh, 0.0, "0.0"},
    {fnSinh, 1e-300, "1.000000000000000025059092e-300"},
    {fnSinh, 2.5e-10, "2.500000000000000155730020e-10"},
    {fnSinh, 0.125, "0.1253257752411154569820575"},
    {fnSinh, 0.3, "0.3045202934471426073528464"},
    {fnSinh, 0.4999999999999999, "0.5210953054937472364307947"},
    {fnSinh, 0.5, "0.5210953054937473616224256"},
    {fnSinh, 0.75, "0.8223167319358299807036616"},
    {fnSinh, 1.0, "1.175201193643801456882382"},
    {fnSinh, 2.5, "6.050204481039787321450324"},
    {fnSinh, -3.0, "-10.01787492740990189897459"},
    {fnSinh, 14.5, "991379.6317685322097395974"},
    {fnSinh, 40.0, "117692633418509992.7039500"},
    {fnSinh, 700.0, "5.071160273675022547276648e+303"},
    {fnSinh, -710.5, "-1.841617344801785926261951e+308"},
    {fnSinh, 11000.0, "8.675029096388692548192125e+4776"},
    {fnArsinh, 0.0, "0.0"},
    {fnArsinh, 1e-310, "9.999999999999969449327503e-311"},
    {fnArsinh, 3e-20, "3.000000000000000286849645e-20"},
    {fnArsinh, 1e-08, "1.000000000000000004255894e-8"},
    {fnArsinh, 0.1, "0.09983407889920756885086912"},
    {fnArsinh, 0.2499999999999999, "0.2474664615472633452373275"},
    {fnArsinh, 0.25, "0.2474664615472634529447815"},
    {fnArsinh, -0.5, "-0.4812118250596034474977589"},
    {fnArsinh, 1.0, "0.8813735870195430252326093"},
    {fnArsinh, 5.5, "2.406059125298017237488795"},
    {fnArsinh, -5.5, "-2.406059125298017237488795"},
    {fnArsinh, 1000000.0, "14.50865773852446941352518"},
    {fnArsinh, -1000000.0, "-14.50865773852446941352518"},
    {fnArsinh, 1e+154, "355.2912515016429806851355"},
    {fnArsinh, 1.7e+308, "710.4199840737881863472083"},
    {fnLog, 1.0, "0.0"},
    {fnLog, 1.0000000000000002, "2.220446049250312834328230e-16"},
    {fnLog, 1.25, "0.2231435513142097557662951"},
    {fnLog, 1.4142135623730951, "0.3465735902799727230667026"},
    {fnLog, 1.414213562373095, "0.3465735902799725660574568"},
    {fnLog, 1.5, "0.4054651081081643819780131"},
    {fnLog, 2.0, "0.6931471805599453094172321"},
    {fnLog, 3.0, "1.098612288668109691395245"},
    {fnLog, 7.9, "2.066862759472975855126013"},
    {fnLog, 10000000000.0, "23.02585092994045684017991"},
    {fnLog, 1e+300, "690.7755278982137052579022"},
};

TEST(ExtendedHyperbolic, MatchesMpmathToTwoUnitsInTheLastPlace)
{
    const fpflags::TExtendedPrecisionScope precision;
    for (const TCase& c : kCases) {
        // The last branch takes every tag that is neither sinh nor arsinh, so a new enumerator
        // needs its own branch here as well as a name below.
        const TExtended result = c.Function == fnSinh     ? SinhExtended(c.Argument)
                                 : c.Function == fnArsinh ? ArsinhExtended(c.Argument)
                                                          : LogAtLeastOne(c.Argument);
        const long double got = static_cast<long double>(result);
        // The tolerance scales with this value: for 1 it is 2^-62, and for 0 it is 0, so the zero
        // rows must match exactly.
        const long double want = std::strtold(c.Value, nullptr);
        // Indexed by TFunction, so the order must follow the enumerators.
        const char* name[] = {"sinh", "arsinh", "ln"};
        // Two units in the last place of a 64-bit significand.
        EXPECT_LE(std::fabs(got - want), std::ldexp(std::fabs(want), -62))
            << name[c.Function] << "(" << c.Argument << ") = " << static_cast<double>(got) << ", want " << c.Value;
        // Not redundant for the zero rows: -0 differs from 0 by nothing and would pass the
        // comparison above.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << name[c.Function] << "(" << c.Argument << ")";
    }
    // Read once after the loop, so it covers all rows but does not tell which one raised a flag.
    EXPECT_EQ(fpflags::Raised(), 0u);
}

TEST(ExtendedHyperbolic, SinhOverflowsOnlyBeyondTheExtendedRange)
{
    const fpflags::TExtendedPrecisionScope precision;
    // The results are dropped, since only the flags matter. The natural logarithm of the largest
    // extended value is about 11356.52, between the two arguments' magnitudes.
    SinhExtended(-11356.0);
    EXPECT_EQ(fpflags::Raised(), 0u);
    SinhExtended(-11357.0);
    // Equality, not a bit test: any other reported flag beside overflow fails too.
    EXPECT_EQ(fpflags::Raised(), fpflags::kOverflow);
}

}  // namespace
