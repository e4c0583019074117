#pragma once

// A tiny HTTP/1.1 server on loopback for download tests. It answers one connection at a time on its
// own thread: a path it knows gets its status and body, any other path gets 404. A route may hold
// back the second half of its body until Release() is called, so a test can look at a transfer
// caught in the middle.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdktest {

class WebRequestTestServer {
public:
    struct Route {
        int status = 200;
        std::string reason = "OK";
        std::string body;
        bool holdSecondHalf = false;
    };

    explicit WebRequestTestServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listen_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~WebRequestTestServer() {
        stopping_ = true;
        Release();
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Lets held-back bodies finish.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }

    // An address on loopback where nothing listens: a port that was just bound and closed again.
    static std::string RefusingUrl() {
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

private:
    static sockaddr_in Loopback(uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void Serve() {
        while (!stopping_) {
            int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) return;
            Answer(client);
            ::close(client);
        }
    }

    // Reads the request head and answers with the route of its path.
    void Answer(int client) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            head.append(buffer, size_t(n));
        }
        size_t start = head.find(' ') + 1;
        std::string path = head.substr(start, head.find(' ', start) - start);
        auto found = routes_.find(path);
        Route route = found != routes_.end() ? found->second : Route{404, "Not Found", "missing", false};
        std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " " + route.reason +
                            "\r\nContent-Length: " + std::to_string(route.body.size()) +
                            "\r\nConnection: close\r\n\r\n";
        size_t half = route.holdSecondHalf ? route.body.size() / 2 : route.body.size();
        Send(client, reply + route.body.substr(0, half));
        if (route.holdSecondHalf) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return released_; });
        }
        Send(client, route.body.substr(half));
    }

    static void Send(int client, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    std::map<std::string, Route> routes_;
    int listen_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::thread thread_;
};

}  // namespace sdktest
