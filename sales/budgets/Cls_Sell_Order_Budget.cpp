#include "sales/budgets/Cls_Sell_Order_Budget.h"

#include <algorithm>
#include <unordered_set>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/entry_values.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/unit_of_work.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_rights.h"
#include "sales/budgets/budget_store.h"

namespace {

namespace store = sales::budgets;

constexpr const char* kSaveSource = "Cls_Sell_Order_Budget.Save()";

std::string inactive_warning(const Cls_Sell_Order_Budget_Item& item, bool saved) {
  return "ATENÇÃO! O item " + item.Prod_Bar__Code + " - " + item.Prod_Desc +
         " encontra-se em situação de INATIVO. " +
         (saved ? std::string("O orçamento foi salvo mesmo assim.")
                : std::string("Para poder utilizar este item, peça ao administrador do sistema a "
                              "alteração da sua situação cadastral para ATIVO, ou remova-o deste "
                              "orçamento e tente salvar novamente."));
}

// The next-action days of one installation's follow-up routine replace the position's own.
int next_action_days(int days) {
  const std::string database = Session().DatabaseUpper();
  if (database == "QUENDA_CAMBUI") return 3;
  if (database == "HALDOR_SUPR") return 1;
  return days;
}

}  // namespace

bool Cls_Sell_Order_Budget::AddItem(const Cls_Sell_Order_Budget_Item& item) {
  lines.push_back(item);
  return true;
}

bool Cls_Sell_Order_Budget::AddAccount(const Cls_Sell_Account& account) {
  installments.push_back(account);
  return true;
}

bool Cls_Sell_Order_Budget::AddParticipante(const Cls_Sell_Participante& participant) {
  participants.push_back(participant);
  return true;
}

void Cls_Sell_Order_Budget::Preencher_Endereco_Entrega() {
  std::string* values[] = {&Cust_deli_adrr, &Cust_deli_numb, &Cust_deli_comp, &Cust_deli_zip,
                           &Cust_deli_neib, &Cust_deli_city, &Cust_deli_stat, &Cust_deli_coun};
  const auto address =
      store::delivery_address(Cupo_Fkey.empty() ? Cust_Fkey : std::string(), Cupo_Fkey);
  for (size_t n = 0; n < 8; ++n) {
    if (!address)
      values[n]->clear();
    else if (*values[n] == "NULL")
      *values[n] = (*address)[n];
  }
}

bool Cls_Sell_Order_Budget::Save(std::string_view sOwner_Cuse_Fkey,
                                 Cls_Sell_Order_Budget_Rev* objRevision, bool /*bForceRegiTime*/) {
  warnings_.clear();
  // A revision needs a stored budget to revise; without one the budget is simply new.
  if (Pkey.empty()) objRevision = nullptr;
  if (vb::Trim(Cust_Fkey).empty() && vb::Trim(Cupo_Fkey).empty()) {
    vb::MsgBox("Nenhum cliente selecionado!", vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  for (const Cls_Sell_Order_Budget_Item& l : lines) {
    const std::string refusal = core::line_values_refusal(core::line_name(l.Orde, l.Prod_Fkey),
                                                          l.Qty, l.Unit_Pric, Negative_Lines);
    if (refusal.empty()) continue;
    vb::MsgBox(refusal, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  const bool auto_approval = Marn_Generic::GetSetting("ERP_SEBU_AUTO_APROV") != "0";
  if (Filial.empty()) Filial = Session().BranchCode;

  // Checks and reads that need no lock come first, so a refusal writes nothing.
  std::string old_key;
  if (objRevision != nullptr) {
    if (vb::Trim(objRevision->Docu_Number_To_Force).empty())
      throw vb::RuntimeError(-1, "Nenhum número foi especificado para o orçamento revisionado",
                             kSaveSource);
    old_key = Pkey;
  }
  std::vector<std::string> products;
  for (const Cls_Sell_Order_Budget_Item& l : lines)
    if (!vb::Trim(l.Prod_Fkey).empty()) products.emplace_back(vb::Trim(l.Prod_Fkey));
  const std::vector<std::string> inactive = store::inactive_products(products);
  const bool ignore_inactive = Marn_Generic::GetSetting("SEBU_IGNORAR_INATIVOS") == "1";
  std::vector<std::string> warnings;
  for (const Cls_Sell_Order_Budget_Item& l : lines) {
    if (std::find(inactive.begin(), inactive.end(), vb::Trim(l.Prod_Fkey)) == inactive.end())
      continue;
    if (!ignore_inactive) {
      vb::MsgBox(inactive_warning(l, false), vb::vbOKOnly | vb::vbCritical, "Operação Cancelada");
      return false;
    }
    warnings.push_back(inactive_warning(l, true));
  }
  Preencher_Endereco_Entrega();

  vb::BusyPointer busy;
  const bool is_new = Pkey.empty() || objRevision != nullptr;
  const std::string key = is_new ? store::new_key() : Pkey;
  std::vector<std::string> item_keys(lines.size());
  for (size_t n = 0; n < lines.size(); ++n)
    item_keys[n] = objRevision != nullptr ? std::string() : lines[n].Pkey;
  store::Position position;
  std::string number;
  // A deadlock or a serialization failure undoes the whole transaction: the save then runs
  // again from the state it had before its first attempt (no number, no new item key).
  const std::vector<std::string> first_item_keys = item_keys;
  bool changed_elsewhere = false;
  std::int64_t stamp = 0;
  db::run_unit_of_work(Session().Connection(), [&] {
    item_keys = first_item_keys;
    position = {};
    number.clear();
    changed_elsewhere = false;
    Marn_Generic::TransactionScope tx(kSaveSource);
    if (is_new) {
      position = store::default_position(old_key);
      std::string owner(vb::Trim(sOwner_Cuse_Fkey));
      if (owner.empty()) owner = Session().UserKey;
      // A revision keeps the number it revises; a new budget takes its number last (below).
      if (objRevision != nullptr) number = vb::Trim(objRevision->Docu_Number_To_Force);
      store::insert_header(*this, key, number, owner, position, old_key);
    }
    if (!is_new && Edit_Stamp && !store::lock_unchanged_budget(key, *Edit_Stamp)) {
      tx.rollback();
      changed_elsewhere = true;
      return;
    }
    stamp = store::update_header(*this, key);
    if (!old_key.empty()) store::link_revision(old_key, key);

    // Stored items are updated in place (their converted quantities and links stay); the
    // others are inserted under their own key or a new one; the items dropped go.
    std::vector<std::string> keep;
    for (const std::string& k : item_keys)
      if (!k.empty()) keep.push_back(k);
    if (!is_new) store::delete_items_except(key, keep);
    const std::vector<std::string> stored_list =
        is_new ? std::vector<std::string>() : store::stored_item_keys(key);
    const std::unordered_set<std::string> stored(stored_list.begin(), stored_list.end());
    const std::string customer = Cupo_Fkey.empty() ? Cust_Fkey : std::string();
    for (size_t n = 0; n < lines.size(); ++n) {
      if (!item_keys[n].empty() && stored.count(item_keys[n]) != 0) {
        store::update_item(key, lines[n]);
      } else {
        if (item_keys[n].empty()) item_keys[n] = store::new_key();
        store::insert_item(key, customer, lines[n], item_keys[n]);
      }
    }
    if (!auto_approval) store::set_approved(key, false);
    store::write_installments(*this, key);
    store::write_participants(*this, key);
    if (!old_key.empty()) {
      store::move_history(old_key, key);
      const std::string revised = store::revised_position();
      if (!revised.empty()) store::set_position(old_key, revised);
    }
    const int days = next_action_days(position.days);
    if (!position.key.empty() && days > 0) {
      store::HistoryRow row;
      row.budget = key;
      row.destination = position.key;
      if (!old_key.empty()) row.memo = "SISTEMA: ORÇAMENTO REVISADO";
      row.next_action = vb::DateAdd("d", days, Marn_Generic::GetServerDate());
      store::add_history(row);
    }
    for (const std::string& composition : removed_compositions)
      store::delete_composition(composition);
    if (is_new && objRevision == nullptr) {
      // Last, under the branch's lock, so the check and the number's writing are one step for
      // every saver and the lock is held only from here to the commit.
      store::lock_numbering(Filial);
      number = vb::Trim(Docu_numb);
      if (number.empty() || store::number_used(Filial, number)) number = store::next_number(Filial);
      store::set_number(key, number);
      // The number the form proposed was reserved for this workstation until the save.
      if (!vb::Trim(Docu_numb).empty()) store::release_number(vb::Trim(Docu_numb));
    }
    if (Also_Save) Also_Save(key);
    tx.commit();
  });
  if (changed_elsewhere) {
    vb::MsgBox(store::kBudgetChangedElsewhere, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return false;
  }
  Edit_Stamp = stamp;  // only once the save is committed
  removed_compositions.clear();
  Pkey = key;
  if (is_new) Docu_numb = number;
  if (objRevision != nullptr) objRevision->Pkey_Revised = key;
  for (size_t n = 0; n < lines.size(); ++n) lines[n].Pkey = item_keys[n];
  warnings_ = warnings;
  for (const std::string& w : warnings_)
    vb::MsgBox(w, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  return true;
}

bool Cls_Sell_Order_Budget::Alterar_Cliente(const std::string& sSebu_Pkey,
                                            const std::string& sCust_Pkey) {
  const store::BudgetState b = store::budget_state(sSebu_Pkey);
  if (!b.found) return false;
  if (!sales::budgets::released(
          "Alteração de cliente requer autorização.", "ORÇAMENTO: PODE ALTERAR CLIENTE",
          "Autorização para Alteração de Cliente em Orçamento.\r\nOrçamento: " + b.number +
              "\r\nCliente Novo: " + sCust_Pkey,
          b.number))
    return false;
  store::set_customer(sSebu_Pkey, sCust_Pkey);
  return true;
}

bool Cls_Sell_Order_Budget::Alterar_Filial(const std::string& sSebu_Pkey,
                                           const std::string& sFilial) {
  const store::BudgetState b = store::budget_state(sSebu_Pkey);
  if (!b.found) return false;
  if (!sales::budgets::released(
          "Alteração de filial requer autorização.", "ORCAMENTO: PODE ALTERAR FILIAL",
          "Autorização para Alteração de Filial em Orçamento.\r\nOrçamento: " + b.number +
              "\r\nFilial Atual: " + b.site + "\r\nFilial Nova: " + sFilial,
          b.number))
    return false;
  const std::string series = store::series_for_branch(sFilial);
  Marn_Generic::TransactionScope tx("Cls_Sell_Order_Budget.Alterar_Filial()");
  const std::string number = store::next_number(sFilial);
  store::move_to_branch(sSebu_Pkey, sFilial, series, number);
  tx.commit();
  return true;
}

std::string Cls_Sell_Order_Budget::AddPosition(const std::string& sSebu_Pkey,
                                               const PositionMove& move) {
  const store::BudgetState b = store::budget_state(sSebu_Pkey);
  if (!b.found) return {};
  if (!store::position_selectable(move.position, Session().UserKey)) {
    vb::MsgBox("Você não tem permissão para utilizar esta posição.",
               vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    return {};
  }
  Marn_Generic::TransactionScope tx("Cls_Sell_Order_Budget.AddPosition()");
  store::set_position(sSebu_Pkey, move.position);
  store::HistoryRow row;
  row.budget = sSebu_Pkey;
  row.origin = b.position;
  row.destination = move.position;
  row.memo = move.memo;
  row.email = move.email;
  row.phone = move.phone;
  row.competitor_id = move.competitor_id;
  row.loss_reason_id = move.loss_reason_id;
  if (move.next_action.year() > 1900) row.next_action = move.next_action;
  const std::string key = store::add_history(row);
  tx.commit();
  return key;
}

std::string Cls_Sell_Order_Budget::Get_Class_Fiscal_Resume(const std::string& sSebu_Pkey) {
  const auto rows = store::fiscal_classes(sSebu_Pkey);
  std::string unclassified;
  std::vector<std::pair<std::string, std::vector<int>>> groups;
  for (const auto& [ncm, item] : rows) {
    if (ncm.empty()) {
      unclassified += (unclassified.empty() ? "" : ",") + std::to_string(item);
    } else if (!groups.empty() && groups.back().first == ncm) {
      groups.back().second.push_back(item);
    } else {
      groups.push_back({ncm, {item}});
    }
  }
  std::string text = unclassified;
  for (const auto& [ncm, items] : groups) {
    std::string g = ncm;
    if (groups.size() > 1) {
      g += items.size() == 1 ? " Item " : " Itens ";
      for (size_t n = 0; n < items.size(); ++n) g += (n ? "," : "") + std::to_string(items[n]);
    }
    text += (text.empty() ? "" : " - ") + g;
  }
  return vb::Trim(text);
}
