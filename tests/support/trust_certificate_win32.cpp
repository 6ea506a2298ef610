// vl-trust-certificate CERTFILE: adds the certificates of a file (DER, or a PEM
// bundle) to the current user's trusted root store, so that HTTPS to a test
// server is verified by the system as any other server is. Built for Windows and run under Wine by
// the whole-run tests; adding to the current user's store asks nothing.
#include <windows.h>

#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> decoded(const std::string& pem) {
  DWORD size = 0;
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) return {};
  std::vector<BYTE> der(size);
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr))
    return {};
  der.resize(size);
  return der;
}

// Every certificate of the file: one DER certificate, or each PEM block of a bundle.
std::vector<std::vector<BYTE>> certificatesIn(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string begin = "-----BEGIN CERTIFICATE-----", end = "-----END CERTIFICATE-----";
  if (text.find(begin) == std::string::npos) {
    if (text.empty()) return {};
    return {std::vector<BYTE>(text.begin(), text.end())};
  }
  std::vector<std::vector<BYTE>> found;
  for (std::size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at + 1)) {
    const std::size_t stop = text.find(end, at);
    if (stop == std::string::npos) break;
    std::vector<BYTE> der = decoded(text.substr(at, stop + end.size() - at));
    if (!der.empty()) found.push_back(std::move(der));
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vl-trust-certificate CERTFILE\n");
    return 2;
  }
  const std::vector<std::vector<BYTE>> certificates = certificatesIn(argv[1]);
  if (certificates.empty()) {
    std::fprintf(stderr, "vl-trust-certificate: no certificate in %s\n", argv[1]);
    return 1;
  }
  HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "Root");
  if (!store) {
    std::fprintf(stderr, "vl-trust-certificate: cannot open the Root store (%lu)\n", GetLastError());
    return 1;
  }
  int failed = 0;
  for (const std::vector<BYTE>& der : certificates) {
    if (!CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), static_cast<DWORD>(der.size()),
                                          CERT_STORE_ADD_REPLACE_EXISTING, nullptr)) {
      std::fprintf(stderr, "vl-trust-certificate: not added (%lu)\n", GetLastError());
      ++failed;
    }
  }
  CertCloseStore(store, 0);
  return failed == 0 ? 0 : 1;
}
