#pragma once

#include <array>

// Three-component vectors and 3 × 3 matrices of the colour space conversions.
using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr Vec3 operator*(const Mat3& m, const Vec3& v) {
  Vec3 out{};
  for (int row = 0; row < 3; ++row)
    out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
  return out;
}

// The inverse by cofactors; the conversion matrices are far from singular.
constexpr Mat3 inverted(const Mat3& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Mat3 out{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int r1 = (col + 1) % 3, r2 = (col + 2) % 3;
      const int c1 = (row + 1) % 3, c2 = (row + 2) % 3;
      out[row][col] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
    }
  }
  return out;
}
