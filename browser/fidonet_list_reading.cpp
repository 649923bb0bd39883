/*
 * Reads FidoNet's echo list into one FidonetListRead: FIDONET.NA through LoadFidonetNa, any other
 * list through ReadNetworkListInto, with descriptions and notices. FidonetListReading runs the
 * same reading on a background task. The promise first_, shared with that task, is given once:
 * either the first kFirstListEntries tags or all of a shorter list. The future whole_ carries the
 * finished read or the exception. First and Whole each wait on their own future.
 */
#include "browser/fidonet_list_reading.h"

#include <exception>
#include <utility>

#include "index/lists/network_list.h"
#include "index/table/fidonet_na.h"
#include "platform/process/background_work.h"

namespace zorblin {

namespace {

// A list read whole keeps FIDONET.NA's blank at the end of its tags (an
// EList lookup matches the whole tag).
EchoTagList ShownTags(const FidonetListFile& file, const EchoTagList& read) {
  return file.backbone ? read : read.WithSuffix(' ');
}

}  // namespace

FidonetListRead ReadFidonetList(const platform::FileSystem& files, const FidonetListFile& file,
                                const Network& fidonet, const FidonetListProgress& progress) {
  FidonetListRead read;
  if (file.backbone) {
    // The progress sees read.echos itself as it grows, so the head it takes is FIDONET.NA's tags
    // as they will be kept.
    const FidonetNaLoaded loaded = LoadFidonetNa(files, file.path, read.echos, [&](std::uint16_t line) {
      if (progress) progress(line, read.echos);
    });
    read.found = loaded == FidonetNaLoad::Loaded;
    if (std::string unread = LinesAfterEndMarkNotice(kFidonetNaName, loaded.linesAfterEndMark); !unread.empty()) {
      read.notices.push_back(std::move(unread));
    }
    return read;
  }
  NetworkList list;
  ReadNetworkListInto(list, files, file.path, fidonet, file.format, [&](std::uint16_t line) {
    if (progress) progress(line, list.tags);
  });
  // Only here does a comma list's tags get their trailing blank; progress was shown the raw
  // list.tags.
  read.echos = ShownTags(file, list.tags);
  read.descriptions = std::move(list.descriptions);
  read.notices = NetworkListNotices(file.name, list);
  return read;
}

FidonetListReading::FidonetListReading(const platform::FileSystem& files, FidonetListFile file, Network fidonet)
    : file_(file), first_(std::make_shared<std::promise<FidonetListRead>>()), firstRead_(first_->get_future()) {
  // file_ was copied from `file` before the body moves it into the task; `files` is captured by
  // reference and must outlive the reading.
  whole_ = platform::StartInBackground([&files, file = std::move(file), fidonet = std::move(fidonet), first = first_] {
    bool given = false;
    // `given` keeps the promise from being set twice, which set_value would refuse with a
    // future_error.
    const auto give = [&](bool found, EchoTagList echos) {
      FidonetListRead head;
      head.found = found;
      head.echos = std::move(echos);
      first->set_value(std::move(head));
      given = true;
      // The rest is read ahead of need: the window comes first.
      platform::GiveWayToOtherThreads();
    };
    try {
      FidonetListRead read = ReadFidonetList(files, file, fidonet, [&](std::uint16_t, const EchoTagList& soFar) {
        if (!given && soFar.Count() >= kFirstListEntries) give(true, ShownTags(file, soFar.Head(kFirstListEntries)));
      });
      // A list shorter than the first entries: they are all of it.
      if (!given) give(read.found, read.echos.Head(kFirstListEntries));
      return read;
    } catch (...) {
      // An exception before the first entries reaches First too; after them, only Whole raises it.
      if (!given) first->set_exception(std::current_exception());
      throw;
    }
  });
}

FidonetListRead FidonetListReading::First() { return firstRead_.get(); }

FidonetListRead FidonetListReading::Whole() { return whole_.get(); }

}  // namespace zorblin
