// A key and a self-signed certificate made at start-up for a loopback HTTPS server, so no
// private key is ever committed; the certificate doubles as the client's trust anchor.
#pragma once

#include <memory>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace configserver {

struct SelfSignedCert {
  std::shared_ptr<X509> cert;
  std::shared_ptr<EVP_PKEY> key;
  std::string certPem;  // what a client trusts (`fps --ca FILE`)
};

// An EC P-256 key and a certificate for 127.0.0.1 and localhost, valid for `days`; nullopt-like
// (both null) with `error` set when OpenSSL refuses.
SelfSignedCert makeSelfSignedCert(int days, std::string* error = nullptr);

}  // namespace configserver
