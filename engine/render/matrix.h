/*
 * Composes scale, rotation and translation into one matrix and applies it to points or directions.
 * Vectors are columns, so in A * B the map B acts first. Both Multiply methods read just the top
 * three rows and do no perspective divide.
 */
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Column-vector 4x4 matrix (m[row][col]), enough for cameras and mesh projection.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return {}; }
  // Each column is where a scaled axis lands after the rotation, so points are scaled, rotated,
  // then moved. With scale (2, 1, 1), no rotation and t = (5, 0, 0), the point (1, 0, 0) goes to
  // (7, 0, 0).
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    const Vector3 cx = r * Vector3(s.x, 0, 0), cy = r * Vector3(0, s.y, 0), cz = r * Vector3(0, 0, s.z);
    const Vector3 cols[3] = {cx, cy, cz};
    for (int c = 0; c < 3; ++c) {
      out.m[0][c] = cols[c].x;
      out.m[1][c] = cols[c].y;
      out.m[2][c] = cols[c].z;
    }
    out.m[0][3] = t.x;
    out.m[1][3] = t.y;
    out.m[2][3] = t.z;
    return out;
  }

  Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
        r.m[i][j] = s;
      }
    return r;
  }
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  // Leaves out the last column, so directions are not moved.
  Vector3 MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
};

}  // namespace engine
