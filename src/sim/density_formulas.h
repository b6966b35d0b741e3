#pragma once
// The formulas of density dependence that both engines apply: the scramble
// and contest forms and the Allee effect. Which formula a population follows
// is in its type (sim/density_types.h).
//
// Both forms give the rate m at N = 0 and g at N = K. The age/stage engine
// works with its multipliers m and g, the unstructured one with m = R and
// g = 1, and each forms the exponent or denominator in its own terms:
//   scramble  exponent ln(g/m) / K * N   (stage)   -ln(R) * N / K   (unstructured)
//   contest   denominator (m/g) N - N + K (stage)   K + N (R - 1)   (unstructured)
// The two are one formula, but rounded in a different order, and every saved
// result depends on those last bits; so the engines pass their own exponent
// or denominator and share the rest.

#include "sim/guarded_exp.h"

// Scramble (Ricker): m exp(exponent), the exponent guarded. Where there is no
// carrying capacity (k <= 0, or not a number) nothing can live: 0.
inline double ScrambleRate(double m, double k, double exponent)
{
    return k > 0.0 ? m * GuardedExp(exponent) : 0.0;
}

// Contest (Beverton-Holt): m k / denominator. Without a carrying capacity, or
// with a denominator that is not positive (abundance so far above K that the
// rate has no meaning), nothing grows: 0.
inline double ContestRate(double m, double k, double denominator)
{
    return k > 0.0 && denominator > 0.0 ? m * k / denominator : 0.0;
}

// The Allee effect: at abundance n and Allee parameter a, growth is slowed by
// the factor n / (n + a). Returns value * n / (n + a), evaluated in that
// order: the unstructured engine scales its growth rate so, and the age/stage
// engine asks for the factor itself with value 1 (1 * n is n exactly). Where
// n + a is not positive (no individuals and no Allee parameter) nothing
// grows: 0.
inline double AlleeScaled(double value, double n, double a)
{
    return n + a > 0.0 ? value * n / (n + a) : 0.0;
}
