/*
 * Runs a minimal TLS endpoint on a single thread. The constructor prepares the context and its
 * certificate, opens the listening socket and starts the accept loop last, because the loop uses
 * both. Clients are served one after another, and the destructor stops the loop before it frees
 * the context.
 */
#include "LoopbackTlsServer.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackListener.h"

namespace testsupport {
namespace {

// A P-256 key and a one-day certificate for 127.0.0.1, signed by itself.
void installSelfSignedCertificate(SSL_CTX* context) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    // The offset is in seconds from now: 24 * 3600 = 86400, one day.
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer equal to subject, together with signing by its own key, is what makes the certificate
    // self-signed.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX extensionContext;
    X509V3_set_ctx_nodb(&extensionContext);
    X509V3_set_ctx(&extensionContext, certificate, certificate, nullptr, nullptr, 0);
    // Clients match an IP address against the subject alternative name, so the address is needed
    // here besides the common name.
    X509_EXTENSION* altName =
        X509V3_EXT_conf_nid(nullptr, &extensionContext, NID_subject_alt_name, "IP:127.0.0.1");
    // The certificate takes a copy, so the extension is freed here.
    X509_add_ext(certificate, altName, -1);
    X509_EXTENSION_free(altName);
    // The signature covers all the fields above, so nothing may be changed after it.
    X509_sign(certificate, key, EVP_sha256());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    // The context holds its own references to both, so the local ones are dropped.
    X509_free(certificate);
    EVP_PKEY_free(key);
}

}  // namespace

LoopbackTlsServer::LoopbackTlsServer() {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    installSelfSignedCertificate(context);
    context_ = context;

    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at zero, so the system picks one at bind and getsockname reports it.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("TLS server: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread(&LoopbackTlsServer::acceptLoop, this);
}

LoopbackTlsServer::~LoopbackTlsServer() {
    ::shutdown(listenFd_, SHUT_RDWR);
    // Shutting the socket down makes accept4 fail, which ends the loop. Closing and freeing wait
    // for the join, as the thread uses both until then.
    acceptor_.join();
    ::close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

void LoopbackTlsServer::acceptLoop() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        SSL* connection = SSL_new(static_cast<SSL_CTX*>(context_));
        SSL_set_fd(connection, fd);
        // A client that rejects the certificate breaks off the handshake, so it is neither counted
        // nor answered.
        if (SSL_accept(connection) == 1) {
            ++handshakes_;
            char buffer[4096];
            SSL_read(connection, buffer, sizeof buffer);
            static const char kReply[] =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            // The terminating zero is left out, so the body is just the two bytes that
            // Content-Length announces.
            SSL_write(connection, kReply, sizeof kReply - 1);
            SSL_shutdown(connection);
        }
        SSL_free(connection);
        ::close(fd);
    }
}

}  // namespace testsupport
