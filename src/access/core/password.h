#pragma once
// Passwords are kept only as salted, slow one-way verifiers:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>"
// A stored value of any other form is an old plain password; it is matched
// once and then replaced by a verifier.
#include <QString>

namespace dx::access {

inline constexpr int kPasswordIterations = 12000;

QString makeVerifier(const QString& password, int iterations = kPasswordIterations);
bool isVerifier(const QString& stored);
// True when `password` matches the stored form.  Letter case counts.
bool verifyPassword(const QString& password, const QString& stored);

}  // namespace dx::access
