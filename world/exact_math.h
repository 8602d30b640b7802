// The game's own elementary functions. The C library's sin, cos, atan2 and hypot
// differ in their last bits from one system to another, and one bit is enough
// for two runs of a boss fight to part. These give the same bits on every
// compiler and system (built without contraction or fast-math), each within one
// unit in the last place of the true value. sqrt needs no twin: IEEE rounds it
// correctly everywhere.
#pragma once

double ExactSin(double x);
double ExactCos(double x);
// The angle of (x, y) from +x towards +y, in [-pi, pi], with C's special cases.
double ExactAtan2(double y, double x);
// sqrt(x * x + y * y) without overflow or underflow on the way.
double ExactHypot(double x, double y);
