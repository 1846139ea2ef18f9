#include "analysis/resonancefit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>

namespace resonancefit {

namespace {
constexpr double LineOhms = 50;
// f0, ln Q, ln R, and ln k: the factor a lossy feed line scales the reflection by, 1 (0 here)
// unless the line's loss is fitted too.
constexpr int Parameters = 4;
using Vector = std::array<double, Parameters>;
using Matrix = std::array<Vector, Parameters>;

double reflectionOf(double swr) {
    if (!std::isfinite(swr))
        return 1;
    return std::clamp((swr - 1) / (swr + 1), 0.0, 1.0);
}

double seriesReflection(double f, double f0, double q, double r, double k) {
    const double x = r * q * (f / f0 - f0 / f);
    const double a = (r - LineOhms) * (r - LineOhms) + x * x;
    const double b = (r + LineOhms) * (r + LineOhms) + x * x;
    return k * std::sqrt(a / b);
}

double modelReflection(double f, const Vector& p) {
    return seriesReflection(f, p[0], std::exp(p[1]), std::exp(p[2]), std::exp(p[3]));
}

double squaredResiduals(const std::vector<Sample>& s, const std::vector<double>& measured,
                        const Vector& p) {
    double sum = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double r = modelReflection(s[i].frequencyMHz, p) - measured[i];
        sum += r * r;
    }
    return sum;
}

// Solves a x = b in its first `dims` rows and columns; false when that is singular.
bool solve(Matrix a, Vector b, Vector& x, int dims) {
    x = {};
    for (int col = 0; col < dims; ++col) {
        int pivot = col;
        for (int row = col + 1; row < dims; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        if (!(std::abs(a[pivot][col]) > 1e-300))
            return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (int row = col + 1; row < dims; ++row) {
            const double factor = a[row][col] / a[col][col];
            for (int k = col; k < dims; ++k)
                a[row][k] -= factor * a[col][k];
            b[row] -= factor * b[col];
        }
    }
    for (int row = dims - 1; row >= 0; --row) {
        double sum = b[row];
        for (int k = row + 1; k < dims; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

struct Solution {
    Vector p;
    double ssr;
    Matrix normal; // J'J at the solution
};

// Levenberg-Marquardt from `start` over its first `dims` parameters; nothing when it has not
// settled within `steps` steps.
std::optional<Solution> descend(const std::vector<Sample>& s, const std::vector<double>& measured,
                                Vector p, int dims, int steps) {
    const std::size_t n = s.size();
    std::vector<Vector> jacobian(n);
    double ssr = squaredResiduals(s, measured, p);
    double lambda = 1e-3;
    Matrix normal{};
    for (int iteration = 0; iteration < steps; ++iteration) {
        // The Jacobian by central differences; steps to the scale of each parameter.
        const Vector step = {std::max(1e-9, p[0] * 1e-7), 1e-6, 1e-6, 1e-6};
        for (int k = 0; k < dims; ++k) {
            Vector up = p;
            Vector down = p;
            up[k] += step[k];
            down[k] -= step[k];
            for (std::size_t i = 0; i < n; ++i)
                jacobian[i][k] = (modelReflection(s[i].frequencyMHz, up) -
                                  modelReflection(s[i].frequencyMHz, down)) /
                                 (2 * step[k]);
        }
        Vector gradient{};
        normal = {};
        for (std::size_t i = 0; i < n; ++i) {
            const double r = modelReflection(s[i].frequencyMHz, p) - measured[i];
            for (int a = 0; a < dims; ++a) {
                gradient[a] += jacobian[i][a] * r;
                for (int b = 0; b < dims; ++b)
                    normal[a][b] += jacobian[i][a] * jacobian[i][b];
            }
        }
        bool improved = false;
        while (lambda < 1e12) {
            Matrix damped = normal;
            for (int k = 0; k < dims; ++k)
                damped[k][k] += lambda * std::max(normal[k][k], 1e-30);
            Vector delta{};
            Vector negative{};
            for (int k = 0; k < dims; ++k)
                negative[k] = -gradient[k];
            if (!solve(damped, negative, delta, dims)) {
                lambda *= 10;
                continue;
            }
            Vector next = p;
            for (int k = 0; k < dims; ++k)
                next[k] += delta[k];
            if (!(next[0] > 0)) {
                lambda *= 10;
                continue;
            }
            const double nextSsr = squaredResiduals(s, measured, next);
            if (nextSsr < ssr) {
                const bool settled =
                    ssr - nextSsr <= 1e-9 * ssr + 1e-20 ||
                    (std::abs(delta[0]) <= 1e-10 * p[0] && std::abs(delta[1]) <= 1e-8 &&
                     std::abs(delta[2]) <= 1e-8 && std::abs(delta[3]) <= 1e-8);
                p = next;
                ssr = nextSsr;
                lambda = std::max(lambda / 10, 1e-12);
                improved = true;
                if (settled)
                    return Solution{p, ssr, normal};
                break;
            }
            lambda *= 10;
        }
        if (!improved)
            return Solution{p, ssr, normal}; // no step lowers the sum: a minimum
    }
    return std::nullopt; // still creeping after all those steps: no convergence
}
} // namespace

double reflectionAt(const Fit& fit, double frequencyMHz) {
    return seriesReflection(std::max(frequencyMHz, 1e-9), fit.centreMHz, fit.q, fit.resistanceOhms,
                            fit.lineFactor);
}

double swrAt(const Fit& fit, double frequencyMHz) {
    const double rho = std::min(reflectionAt(fit, frequencyMHz), 1 - 1e-9);
    return (1 + rho) / (1 - rho);
}

std::optional<std::pair<double, double>> crossings(const Fit& fit, double reflection) {
    // |G|^2 = k^2 ((R - 50)^2 + x^2) / ((R + 50)^2 + x^2), solved for the reactance x, then
    // x = R Q (f/f0 - f0/f) for f either side of f0.
    const double k = fit.lineFactor;
    const double r = fit.resistanceOhms;
    const double rho2 = reflection * reflection;
    const double x2 =
        (rho2 * (r + LineOhms) * (r + LineOhms) - k * k * (r - LineOhms) * (r - LineOhms)) /
        (k * k - rho2);
    if (!(x2 >= 0) || !std::isfinite(x2))
        return std::nullopt;
    const double u = std::sqrt(x2) / (r * fit.q);
    const double ratio = (u + std::sqrt(u * u + 4)) / 2;
    return std::pair{fit.centreMHz / ratio, fit.centreMHz * ratio};
}

std::optional<Fit> fit(const std::vector<Sample>& samples, double startCentreMHz,
                       const std::vector<Sample>& judgedOn) {
    if (samples.size() < 5)
        return std::nullopt;
    std::vector<double> measured;
    measured.reserve(samples.size());
    double lowest = std::numeric_limits<double>::infinity();
    for (const Sample& s : samples) {
        measured.push_back(reflectionOf(s.swr));
        lowest = std::min(lowest, s.swr);
    }
    const double low = samples.front().frequencyMHz;
    const double high = samples.back().frequencyMHz;
    if (!(high > low) || !(lowest >= 1) || !std::isfinite(lowest))
        return std::nullopt;
    // Both flanks, or the centre is a guess beyond the points.
    const auto below = std::count_if(samples.begin(), samples.end(), [&](const Sample& s) {
        return s.frequencyMHz < startCentreMHz;
    });
    const auto above = std::count_if(samples.begin(), samples.end(), [&](const Sample& s) {
        return s.frequencyMHz > startCentreMHz;
    });
    if (below < 2 || above < 2)
        return std::nullopt;

    // Q from the width where the samples are below 2:1 (for R = 50 ohms that width is
    // 0.707 f0 / Q), else from the samples' span.
    double below2Low = high;
    double below2High = low;
    for (const Sample& s : samples)
        if (s.swr < 2) {
            below2Low = std::min(below2Low, s.frequencyMHz);
            below2High = std::max(below2High, s.frequencyMHz);
        }
    const double width = below2High > below2Low ? below2High - below2Low : (high - low) / 2;
    const double q0 = std::clamp(0.707 * startCentreMHz / width, 0.5, 5000.0);

    // A load above 50 ohms or below it gives the same lowest SWR, and near resonance the same
    // curve with another Q: a scalar analyser cannot tell them apart. Both are tried; where they
    // fit alike, the load above 50 ohms is taken, as a dipole's or a vertical's near resonance is.
    const auto bestOf = [&](int dims) {
        std::optional<Solution> best;
        for (double r0 : {LineOhms * lowest, LineOhms / lowest}) {
            // The lossy line's fit is the second try; it gets fewer steps.
            const auto solution =
                descend(samples, measured, {startCentreMHz, std::log(q0), std::log(r0), 0}, dims,
                        dims == 3 ? 200 : 80);
            if (solution && (!best || solution->ssr < best->ssr * (1 - 1e-6)))
                best = solution;
        }
        return best;
    };
    const auto judged = [&](const std::optional<Solution>& best, int dims) -> std::optional<Fit> {
        if (!best)
            return std::nullopt;
        const Vector& p = best->p;
        const double q = std::exp(p[1]);
        const double r = std::exp(p[2]);
        const double k = std::exp(p[3]);
        if (!(p[0] >= low && p[0] <= high) || !(q > 0.1 && q < 1e5) || !(r > 0.05 && r < 5e4) ||
            !(k > 0.1 && k < 1.05))
            return std::nullopt;
        // A curve the model does not describe (a V of straight flanks, a step) is no resonance:
        // its scatter about the fit stands far above the readings' resolution.
        constexpr double MostRmsReflection = 0.02;
        const std::vector<Sample>& judged = judgedOn.empty() ? samples : judgedOn;
        double squares = 0;
        for (const Sample& s : judged) {
            const double off = modelReflection(s.frequencyMHz, p) - reflectionOf(s.swr);
            squares += off * off;
        }
        if (std::sqrt(squares / static_cast<double>(judged.size())) > MostRmsReflection)
            return std::nullopt;
        // The centre's variance: the residuals' variance times the first diagonal element of the
        // inverse of J'J.
        const double variance = best->ssr / (static_cast<double>(samples.size()) - dims);
        Vector unit{1, 0, 0, 0};
        Vector column{};
        if (!solve(best->normal, unit, column, dims) || !(column[0] >= 0))
            return std::nullopt;
        const double rho = k * std::abs(r - LineOhms) / (r + LineOhms);
        const double minimum = (1 + rho) / (1 - rho);
        // A fitted bottom well above the lowest readings is no fit of them.
        if (minimum > lowest * 1.02 + 0.02)
            return std::nullopt;
        return Fit{p[0], std::sqrt(variance * column[0]) * 1000, q, r, minimum, k};
    };
    if (auto lossless = judged(bestOf(3), 3))
        return lossless;
    // Seen through a lossy feed line the reflection is scaled down everywhere: its factor is
    // fitted too.
    return judged(bestOf(4), 4);
}

} // namespace resonancefit
