#include "NetworkRefusalCheck.h"

#include "network/NetworkAccessFactory.h"

NetworkRefusalCheck::NetworkRefusalCheck() { NetworkAccessFactory::setLoopbackOnly(true); }

void NetworkRefusalCheck::OnTestStart(const ::testing::TestInfo&) { NetworkAccessFactory::resetRefusedCount(); }

void NetworkRefusalCheck::OnTestEnd(const ::testing::TestInfo&) {
  // A test that checks refusals on purpose resets the count before it ends.
  const int refused = NetworkAccessFactory::refusedCount();
  if (refused != 0) ADD_FAILURE() << refused << " network request(s) to a host other than loopback were refused";
  NetworkAccessFactory::resetRefusedCount();
}
