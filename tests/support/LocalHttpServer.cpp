/*
 * Serves canned HTTP replies from a background thread that finishes with one connection before it
 * accepts the next. Tests may add routes while it runs, so the table is guarded by the mutex, and
 * the stop flag and request counter are atomic.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine::testing {

namespace {

int BindLoopback() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, which PortOf then reads back.
    address.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

int PortOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

bool WaitReadable(int fd, int milliseconds) {
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, milliseconds) == 1;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() : listener_(BindLoopback()), port_(PortOf(listener_)) {
    // Listening starts before the constructor returns, so a client can connect at once and wait in
    // the queue.
    listen(listener_, 16);
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    // The thread uses the listener and the stalled list, so it must end before they are closed.
    thread_.join();
    for (int fd : stalled_)
        close(fd);
    close(listener_);
}

int LocalHttpServer::UnusedPort() {
    int fd = BindLoopback();
    int port = PortOf(fd);
    close(fd);
    return port;
}

void LocalHttpServer::Route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

void LocalHttpServer::Run() {
    while (!stopping_) {
        // The 20 ms limit lets an idle loop notice stopping_.
        if (!WaitReadable(listener_, 20)) continue;
        int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) Serve(connection);
    }
}

void LocalHttpServer::Serve(int connection) {
    std::string request;
    // A request may arrive in pieces; reading ends at the blank line, a hang-up or two silent
    // seconds.
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(connection, 2000)) {
        char buffer[1024];
        ssize_t count = recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        request.append(buffer, static_cast<size_t>(count));
    }
    ++requests_;
    // "GET /path HTTP/1.1"
    size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a". An empty request
    // gives an empty path.
    std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{404, "no such page", "", false};
    {
        std::lock_guard lock(mutex_);
        if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
        if (reply.stall) {
            // The list takes over the open socket, and the destructor closes it.
            stalled_.push_back(connection);
            return;
        }
    }
    std::string response = fmt::format(
        "HTTP/1.1 {} {}\r\nContent-Length: {}\r\nConnection: close\r\n{}\r\n{}", reply.status,
        Reason(reply.status), reply.body.size(), reply.headers, reply.body);
    // MSG_NOSIGNAL keeps a client that has already left from killing the test process with
    // SIGPIPE.
    send(connection, response.data(), response.size(), MSG_NOSIGNAL);
    close(connection);
}

}  // namespace engine::testing
