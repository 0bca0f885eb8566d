#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 (a port the system picks) for tests
// of code that talks to an outside service: it records every request and
// answers each with the next scripted answer, or with the default answer
// when the script is used up. It runs on the thread's event loop, so a test
// spins the loop (waitForRequests, processEventsUntil) while the code under
// test talks to it. Every answer closes its connection.
class LoopbackHttpServer : public QObject {
 public:
  using Header = QPair<QByteArray, QByteArray>;

  struct Request {
    QByteArray method;
    // Path and query, as the request line carries them.
    QByteArray target;
    QList<Header> headers;
    QByteArray body;
    // The first header of that name (any letter case), or empty.
    QByteArray header(const QByteArray& name) const;
  };

  struct Answer {
    int status = 200;
    QByteArray body;
    QList<Header> headers;
    // Answer only after this many milliseconds.
    int delayMs = 0;
    // Never answer; the connection stays open until the client gives up.
    bool silent = false;
    // When positive, the body is this many bytes of 'x', sent as the client
    // reads them (and counted in hugeBodyBytesSent).
    qint64 hugeBodyBytes = 0;
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer() override;

  bool isListening() const { return server_.isListening(); }
  quint16 port() const { return server_.serverPort(); }
  // http://127.0.0.1:<port> followed by `pathAndQuery`.
  QUrl url(const QString& pathAndQuery = QStringLiteral("/")) const;

  void setDefaultAnswer(const Answer& answer) { defaultAnswer_ = answer; }
  void enqueueAnswer(const Answer& answer) { script_.append(answer); }
  // Every request for `path` (the target without its query) gets `answer`,
  // before the script and the default answer are consulted.
  void setAnswerForPath(const QByteArray& path, const Answer& answer) { pathAnswers_.insert(path, answer); }
  // The requests whose path is `path`.
  int requestCount(const QByteArray& path) const;

  const QList<Request>& requests() const { return requests_; }
  // Spins the event loop until at least `count` requests arrived; answers
  // whether they did within `timeoutMs`.
  bool waitForRequests(int count, int timeoutMs = 5000);
  // Connections the server accepted, and those the client closed or reset.
  int connectionsAccepted() const { return accepted_; }
  int connectionsClosedByPeer() const { return closedByPeer_; }
  // Bytes of huge bodies written to the sockets so far.
  qint64 hugeBodyBytesSent() const { return hugeSent_; }

 private:
  struct Connection {
    QByteArray buffer;
    bool requestRead = false;
    bool answered = false;
    qint64 hugeLeft = 0;
  };

  void accept();
  void readFrom(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const Answer& answer);
  void writeHuge(QTcpSocket* socket);

  QTcpServer server_;
  QHash<QTcpSocket*, Connection> connections_;
  QList<Request> requests_;
  QList<Answer> script_;
  QHash<QByteArray, Answer> pathAnswers_;
  Answer defaultAnswer_;
  int accepted_ = 0;
  int closedByPeer_ = 0;
  qint64 hugeSent_ = 0;
};
