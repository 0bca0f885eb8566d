#include "platform/NewsFeedDownloader.h"

// Stand-in until the news downloader lands: keeps no feed.
NewsFeedDownloader::NewsFeedDownloader(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {}

NewsFeedDownloader::~NewsFeedDownloader() = default;

void NewsFeedDownloader::updateIfNeeded() {}
