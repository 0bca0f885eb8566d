/*
 * Serves one request per connection on a loopback port. accept wires up each socket's signals,
 * readFrom gathers bytes until header and body are complete, then records the request and picks
 * its answer, which answer writes at once or from a timer. A huge body goes out in pieces through
 * writeHuge, called again on each bytesWritten. The state of a socket lives in connections_ until
 * it disconnects, so answer and writeHuge look the socket up before they touch it.
 */
#include "LoopbackHttpServer.h"

#include "EventLoop.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A request target without its query.
QByteArray pathOf(const QByteArray& target) {
  const qsizetype query = target.indexOf('?');
  return query < 0 ? target : target.left(query);
}

// Both the largest piece written at once and the level of unsent bytes below which another piece
// is queued, so less than 32 KiB waits in a socket's buffer.
constexpr qint64 kHugeChunk = 16 * 1024;

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 202:
      return "Accepted";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 307:
      return "Temporary Redirect";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

}  // namespace

QByteArray LoopbackHttpServer::Request::header(const QByteArray& name) const {
  for (const Header& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
  }
  return {};
}

LoopbackHttpServer::LoopbackHttpServer() {
  connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
  server_.listen(QHostAddress::LocalHost, 0);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  for (QTcpSocket* socket : connections_.keys()) {
    // abort would otherwise run the disconnected handler, which changes the counters and the
    // connection table while the server is being destroyed.
    socket->disconnect(this);
    socket->abort();
  }
}

QUrl LoopbackHttpServer::url(const QString& pathAndQuery) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery));
}

bool LoopbackHttpServer::waitForRequests(int count, int timeoutMs) {
  return processEventsUntil([&] { return requests_.size() >= count; }, timeoutMs);
}

void LoopbackHttpServer::accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    ++accepted_;
    socket->setParent(this);
    connections_.insert(socket, Connection{});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { writeHuge(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      const auto found = connections_.constFind(socket);
      // Counts a close before any answer began or with part of a huge body still unqueued. After a
      // complete answer, answered is true and hugeLeft is 0, so the normal end is not counted.
      if (found != connections_.cend() && (!found->answered || found->hugeLeft > 0)) ++closedByPeer_;
      connections_.remove(socket);
      socket->deleteLater();
    });
  }
}

void LoopbackHttpServer::readFrom(QTcpSocket* socket) {
  Connection& connection = connections_[socket];
  connection.buffer += socket->readAll();
  // Later bytes are buffered but never parsed, so a connection yields one request at most.
  if (connection.requestRead) return;
  const qsizetype headerEnd = connection.buffer.indexOf("\r\n\r\n");
  if (headerEnd < 0) return;
  const QList<QByteArray> lines = connection.buffer.left(headerEnd).split('\n');
  Request request;
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  request.method = requestLine.value(0);
  request.target = requestLine.value(1);
  qint64 contentLength = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
  }
  contentLength = request.header("Content-Length").toLongLong();
  const qsizetype bodyStart = headerEnd + 4;
  // The body is still incomplete, so the next readyRead parses the buffer afresh. With the blank
  // line at offset 60 and a Content-Length of 10, the body starts at 64 and 74 bytes are needed. A
  // missing Content-Length reads as 0.
  if (connection.buffer.size() - bodyStart < contentLength) return;
  request.body = connection.buffer.mid(bodyStart, contentLength);
  connection.requestRead = true;
  requests_.append(request);
  const QByteArray path = pathOf(request.target);
  // A path answer leaves the script untouched; only requests without one use up scripted answers.
  const Answer next = pathAnswers_.contains(path) ? pathAnswers_.value(path)
                      : script_.isEmpty()         ? defaultAnswer_
                                                  : script_.takeFirst();
  if (next.silent) return;
  if (next.delayMs > 0) {
    // The socket is the timer's context, so the answer is dropped if the socket is deleted during
    // the delay.
    QTimer::singleShot(next.delayMs, socket, [this, socket, next] { answer(socket, next); });
  } else {
    answer(socket, next);
  }
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const Answer& answer) {
  if (!connections_.contains(socket)) return;
  connections_[socket].answered = true;
  const qint64 length = answer.hugeBodyBytes > 0 ? answer.hugeBodyBytes : answer.body.size();
  QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
  head += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n";
  for (const Header& header : answer.headers) head += header.first + ": " + header.second + "\r\n";
  head += "\r\n";
  socket->write(head);
  if (answer.hugeBodyBytes > 0) {
    connections_[socket].hugeLeft = answer.hugeBodyBytes;
    writeHuge(socket);
    return;
  }
  socket->write(answer.body);
  // Closes only after the pending bytes have been written, so the body is not cut short.
  socket->disconnectFromHost();
}

void LoopbackHttpServer::writeHuge(QTcpSocket* socket) {
  if (!connections_.contains(socket)) return;
  Connection& connection = connections_[socket];
  // Keep a little in flight only, so what was sent shows what the client read.
  while (connection.hugeLeft > 0 && socket->bytesToWrite() < kHugeChunk) {
    const qint64 chunk = std::min(kHugeChunk, connection.hugeLeft);
    socket->write(QByteArray(chunk, 'x'));
    connection.hugeLeft -= chunk;
    hugeSent_ += chunk;
  }
  if (connection.hugeLeft == 0 && socket->bytesToWrite() == 0) socket->disconnectFromHost();
}

int LoopbackHttpServer::requestCount(const QByteArray& path) const {
  int count = 0;
  for (const Request& request : requests_) {
    if (pathOf(request.target) == path) ++count;
  }
  return count;
}
