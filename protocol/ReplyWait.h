#pragma once

class QNetworkReply;

// Waits for a reply in a local event loop so that a request reads like a blocking call while the
// interface keeps handling input, timers and other replies.
namespace ReplyWait {

// Returns true when the reply finished, false when timeoutMs passed first. With
// restartOnData the time-out counts from the last data that arrived instead of from the start,
// so a long transfer is fine but a silent peer is not. On time-out the reply is disconnected,
// aborted and scheduled for deletion: a late answer reaches nobody. On true the caller owns the
// finished reply.
bool waitForReply(QNetworkReply *reply, int timeoutMs, bool restartOnData = false);

} // namespace ReplyWait
