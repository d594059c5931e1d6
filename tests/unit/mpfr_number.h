#pragma once
// An MPFR number of a chosen precision that frees itself: the tests' source
// of values worked out far beyond double-double, outside the code they check.

#include <mpfr.h>

template <mpfr_prec_t kBits>
class MpfrNumber {
public:
    MpfrNumber() { mpfr_init2(m_value, kBits); }
    ~MpfrNumber() { mpfr_clear(m_value); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;
    mpfr_ptr get() { return m_value; }

private:
    mpfr_t m_value;
};
