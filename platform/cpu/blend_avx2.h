// The span blends eight pixels at a time with AVX2, for processors that have
// it (BestVectorLevel says): the same arithmetic as the four-pixel SSE2 code,
// bit for bit. This file alone is compiled for AVX2.
#pragma once

#include <cstdint>

#include "platform/cpu/blend.h"

// Whether this build holds the AVX2 code at all.
bool Avx2Built();

// Blend or fill n pixels, eight at a time and the last few masked; returns how
// many were done (n; the caller does any rest).
int BlendSpan8(uint32_t* dst, const uint32_t* src, int n, const SpanBlend& blend);
int FillSpan8(uint32_t* dst, int n, uint32_t argb, const SpanBlend& blend);
