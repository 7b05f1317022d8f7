/*
 * Builds an EC key and a certificate signed by that same key, and returns both with the
 * certificate's PEM text. The fields and extensions are filled in first and the signature comes
 * after them, because it covers them all. Steps that are checked leave through one lambda, which
 * passes on the OpenSSL error and yields an empty result.
 */
#include "tools/configserver/self_signed_cert.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace configserver {
namespace {

// ERR_get_error takes the oldest entry off the thread's queue, so a second call would report a
// different one.
std::string opensslError(const char* what) {
  char text[256] = {};
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  return std::string(what) + ": " + text;
}

// The certificate is given as both issuer and subject because it signs itself. X509_add_ext stores
// a copy, so the extension is freed here whether or not adding worked.
bool addExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// The bytes belong to the memory BIO, so they are copied before BIO_free. An empty string means
// failure.
std::string toPem(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  if (!bio) return {};
  std::string pem;
  if (PEM_write_bio_X509(bio, cert) == 1) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    if (n > 0) pem.assign(data, static_cast<std::size_t>(n));
  }
  BIO_free(bio);
  return pem;
}

}  // namespace

SelfSignedCert makeSelfSignedCert(int days, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return SelfSignedCert{};
  };
  std::shared_ptr<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  if (!key) return fail(opensslError("no key"));
  std::shared_ptr<X509> cert(X509_new(), X509_free);
  if (!cert) return fail(opensslError("no certificate"));
  X509* c = cert.get();
  // The version field counts from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(c, 2);
  unsigned char serial[16];
  if (RAND_bytes(serial, sizeof serial) != 1) return fail(opensslError("no serial"));
  serial[0] &= 0x7F;  // a positive number
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(c));
  BN_free(bn);
  // Validity begins an hour ago, so a client whose clock runs a little slow still accepts the
  // certificate.
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), static_cast<long>(days) * 24 * 3600);
  X509_set_pubkey(c, key.get());
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("fps configuration server"), -1,
                             -1, 0);
  // Issuer equals subject, as a self-signed certificate needs.
  X509_set_issuer_name(c, name);
  const bool extended = addExtension(c, NID_basic_constraints, "critical,CA:TRUE") &&
                        addExtension(c, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
                        addExtension(c, NID_ext_key_usage, "serverAuth") &&
                        addExtension(c, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  if (!extended) return fail(opensslError("no extensions"));
  if (X509_sign(c, key.get(), EVP_sha256()) == 0) return fail(opensslError("not signed"));
  SelfSignedCert out{cert, key, toPem(c)};
  if (out.certPem.empty()) return fail(opensslError("no PEM"));
  return out;
}

}  // namespace configserver
