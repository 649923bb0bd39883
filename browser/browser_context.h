#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "areafix/request_journal.h"
#include "browser/fidonet_list_reading.h"
#include "browser/hub_link_state.h"
#include "browser/network_pane.h"
#include "common/config/hub_origin.h"
#include "common/config/networks.h"
#include "common/session.h"
#include "index/areas/area_configuration.h"
#include "index/tics/inbound_tickets.h"
#include "nodelist/nodelist_book.h"
#include "platform/console/text_charset.h"

namespace zorblin {

// The browser's program-wide state, one per run: the session, the networks
// with their lists and tagged echos, and the flags the screens pass to each
// other.
struct BrowserContext {
  explicit BrowserContext(Session& s) : session(s) {}

  Session& session;
  // The key just read: its character code, or an extended key's scan code.
  std::uint8_t lastKey = 0;
  // Set when a child program or a moderator netmail makes the echo list
  // rebuild itself.
  bool restartList = false;
  // Set by an EList lookup (whatever it found), or by Y to "go to this
  // echo" where a search found no EList; cleared when an information window
  // opens. A search takes the match it is set for.
  bool elistViewed = false;
  // Set while ALT-S walks a list without an EList to offer.
  bool takeMatchWithoutEList = false;
  std::string lastSearchText;  // carried text: a search of descriptions takes any script
  // The directory of the running browser, where F10 looks for the setup
  // program first.
  std::filesystem::path programDirectory;
  // The echos the sysop's own tosser carries; empty when no area
  // configuration was found or it could not be used.
  AreaConfiguration areas;
  // The address each hub knows us by; read once the area configuration is.
  std::optional<HubOrigins> origins;
  // After how many days a request no robot answered reads so.
  int noAnswerDays = kDefaultNoAnswerDays;
  // The requests written from here and what the hubs answered; read at
  // start and again after every child program.
  RequestJournal journal;
  // Each configured hub's links and what drifted there, read with the
  // journal.
  std::vector<HubLinkState> hubLinks;
  // The networks known in this run, and those the list window can show,
  // each with its list, tags and offered echos (FidoNet alone before
  // LoadNetworkLists). The screens work on the one shown.
  NetworkTable networks = NetworkTable::BuiltIn();
  NetworkPanes panes;
  // FidoNet's list while a large one is still read beside the window, its
  // pane holding the first entries (browser/fidonet_na_loading.h).
  std::optional<FidonetListReading> fidonetListComing;
  // What the closing banner says of requests written before a later one of
  // the same leaving could not be stored.
  std::vector<std::string> closingLines;
  // The charset the network names for its list, and the decoder of its
  // descriptions once the first is read (see list_charset.h).
  platform::TextCharset listCharset = platform::TextCharset::Auto;
  std::optional<platform::TextDecoder> listDecoder;
  // Notices of the start-up, shown once the list is on the screen.
  std::vector<std::string> startNotices;
  // The networks' nodelists, opened when a screen first asks who is
  // behind an address (browser/node_facts.h).
  std::optional<NodelistBook> nodelists;
  // The tickets in the mailer's inbound, read when a list of file echos
  // first asks which of them flow (browser/file_echo_flow.h).
  std::optional<InboundTickets> inboundTickets;
  // Hubs the list calls Down, on Hold or unknown that the sysop chose to
  // send to all the same: not asked again in this run.
  std::vector<FidoAddress> hubsSentAnyway;

  NetworkPane& Shown() { return panes.Shown(); }
  const NetworkPane& Shown() const { return panes.Shown(); }
};

}  // namespace zorblin
