// SellerStore: the rows of a seller (`Seller`, keyed by its employee's key) and of its lines of
// business (`Seller_Ramo`), with the look-ups of the seller card. Every value is bound. A seller
// and its lines of business are saved, and deleted, in one transaction: a seller statement that
// fails leaves the lines as they were, and a deleted seller leaves none behind for a later
// seller of the same employee.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace registers {

struct SellerRecord {
  std::string alia;
  std::string type;   // "2" internal, "4" external
  std::string grupo;  // as shown
  double rate = 0;
  double max_disc_rate = 0;
  bool comi_rece = false;
  bool inativo = false;
  bool free_metas = false;
  bool free_orc = false;
  bool free_pv = false;
  bool free_fat = false;
  bool free_balcao = false;
  bool balcao_venda_livre = false;
  bool free_clientes_visita = false;
  std::array<double, 3> meta{};
  std::array<vb::Currency, 12> meta_mes{};
  double meta_markup = 0;
  long filtro_dias_orc = -1;  // -1: no restriction
  long filtro_dias_pv = -1;
  std::string restricao_fluxo_tsql;
  std::string pronto_fone;  // as typed
};

// A line of business: its description and key.
struct SellerLine {
  std::string desc;
  std::string key;
};

class SellerStore {
 public:
  std::optional<SellerRecord> load(const std::string& key);
  // Inserts the seller under `new_key` when no seller has `key`, else updates the seller of
  // `key`; then replaces its lines of business by `lines` (keys). One transaction; true when the
  // seller row was written.
  bool save(const std::string& key, const std::string& new_key, const SellerRecord& record,
            const std::vector<std::string>& lines);
  // Deletes the seller and its lines of business; true when the seller existed.
  bool remove(const std::string& key);

  std::vector<SellerLine> lines_of(const std::string& key);
  std::vector<SellerLine> all_lines();
  std::string line_desc(const std::string& line_key);
  // The distinct groups in use, trimmed, in order.
  std::vector<std::string> groups();
  // The code and name of the employee of that key; nullopt when there is none.
  std::optional<std::pair<std::string, std::string>> employee(const std::string& key);
};

}  // namespace registers
