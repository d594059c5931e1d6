#pragma once
// Reference values for the deep zoom's tests: MPFR numbers of 2,400 bits,
// enough to hold the exact sum of any two doubles, so that the expected
// values of double-double arithmetic and of its decimal texts come from
// outside the code under test.

#include "engine/numbers/deep_number.h"

#include <mpfr.h>
#include <string>
#include <vector>

class Reference {
public:
    static constexpr mpfr_prec_t kBits = 2400;

    Reference() { mpfr_init2(m_value, kBits); }
    explicit Reference(const char* decimal) : Reference() { mpfr_set_str(m_value, decimal, 10, MPFR_RNDN); }
    explicit Reference(double value) : Reference() { mpfr_set_d(m_value, value, MPFR_RNDN); }
    // hi + lo, exactly.
    explicit Reference(DeepNumber value) : Reference(value.hi) { mpfr_add_d(m_value, m_value, value.lo, MPFR_RNDN); }
    Reference(const Reference& other) : Reference() { mpfr_set(m_value, other.m_value, MPFR_RNDN); }
    Reference& operator=(const Reference& other)
    {
        mpfr_set(m_value, other.m_value, MPFR_RNDN);
        return *this;
    }
    ~Reference() { mpfr_clear(m_value); }

    friend Reference operator+(const Reference& p, const Reference& q)
    {
        Reference r;
        mpfr_add(r.m_value, p.m_value, q.m_value, MPFR_RNDN);
        return r;
    }
    friend Reference operator-(const Reference& p, const Reference& q)
    {
        Reference r;
        mpfr_sub(r.m_value, p.m_value, q.m_value, MPFR_RNDN);
        return r;
    }
    friend Reference operator*(const Reference& p, double q)
    {
        Reference r;
        mpfr_mul_d(r.m_value, p.m_value, q, MPFR_RNDN);
        return r;
    }
    friend Reference operator/(const Reference& p, double q)
    {
        Reference r;
        mpfr_div_d(r.m_value, p.m_value, q, MPFR_RNDN);
        return r;
    }
    friend bool operator<(const Reference& p, const Reference& q) { return mpfr_less_p(p.m_value, q.m_value); }
    friend bool operator<=(const Reference& p, const Reference& q) { return mpfr_lessequal_p(p.m_value, q.m_value); }

    // The nearest double, and the nearest double of what remains: the
    // double-double closest to the value.
    DeepNumber deep() const
    {
        const double hi = mpfr_get_d(m_value, MPFR_RNDN);
        Reference rest = *this - Reference(hi);
        return DeepNumber(hi, mpfr_get_d(rest.m_value, MPFR_RNDN));
    }
    double nearestDouble() const { return mpfr_get_d(m_value, MPFR_RNDN); }
    // |value|
    Reference magnitude() const
    {
        Reference r;
        mpfr_abs(r.m_value, m_value, MPFR_RNDN);
        return r;
    }

    // printf's "%.<decimals>f" of the exact value, rounded to nearest with
    // ties to even.
    std::string fixed(int decimals) const
    {
        std::vector<char> text(static_cast<std::size_t>(decimals) + 800);
        mpfr_snprintf(text.data(), text.size(), "%.*Rf", decimals, m_value);
        return text.data();
    }

private:
    mpfr_t m_value;
};
