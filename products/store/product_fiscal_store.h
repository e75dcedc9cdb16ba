// The product card's reads and writes of its fiscal-history links and of the extinguishing
// agent's unit. Every key and value is a parameter; the save runs inside the caller's
// transaction.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace products {

// One fiscal history as a link's grid row shows it; an absent value is nullopt.
struct FiscalHistoryView {
  long long id = 0;
  std::string code, name, text;
  std::string cfop_alternative, cfop_outside;
  std::optional<std::string> situation_a, situation_b;
  std::optional<double> icms_rate, icms_base;
};

// A product's link to a fiscal history with the history's columns the grid shows.
struct FiscalHistoryLink {
  FiscalHistoryView history;
  std::string usage;         // prhi_uso
  std::string movement_key;  // prhi_moty_fkey, empty when the link holds every movement type
};

// The product's links whose history still exists, in the order they were written.
std::vector<FiscalHistoryLink> load_fiscal_history_links(db::Connection& conn,
                                                         std::string_view product_key);
// Its statement, to be sent with others (db::Connection::open_together), and the links read
// from that statement's recordset.
db::Connection::Read fiscal_history_links_read(std::string_view product_key);
std::vector<FiscalHistoryLink> fiscal_history_links_of(db::Recordset rs);

// A fiscal history the card offers to link: the ones with a code, by key; texts trimmed.
struct FiscalHistoryChoice {
  long long id = 0;
  std::string code, name, text;
};
std::vector<FiscalHistoryChoice> fiscal_history_choices(db::Connection& conn);

// The fiscal history of the key; nothing when there is none.
std::optional<FiscalHistoryView> find_fiscal_history(db::Connection& conn, long long history_id);

// One link as the save writes it.
struct FiscalHistoryLinkRow {
  long long history_id = 0;
  std::string usage;
  std::string movement_key;  // empty writes NULL
};

// Inside the caller's transaction: the product's links become exactly `links`.
void save_fiscal_history_links(db::Connection& conn, std::string_view product_key,
                               const std::vector<FiscalHistoryLinkRow>& links);

// The trimmed unit of the extinguishing agent; empty when there is no such agent.
std::string extinguishing_agent_unit(db::Connection& conn, std::string_view agent_key);

}  // namespace products
