// The postings of the readjustment screen: the simulation shown, for the rows ticked, in one
// transaction, after the user's confirmation and right; the outcome is reported after the
// transaction has ended.
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/vb/interaction.h"
#include "products/mass_change/mass_change_rights.h"
#include "products/screens/readjustment/frmProduct_Reajuste_Preco.h"

namespace products {

namespace rj = readjustment;

namespace {

// The two texts differ by one "de". Table price and markup postings carry the first, replacement
// cost and parameter postings the second, so a search by source has to allow for both.
constexpr const char* kSource = "Tela Reajuste de Preços e Custo";
constexpr const char* kSourceOther = "Tela de Reajuste de Preços e Custo";

// Names at most ten products but counts them all: twelve codes give "12 produto(s)", the first ten
// codes and " ...".
std::string changed_message(const std::vector<std::string>& codes) {
  std::string list;
  for (std::size_t i = 0; i < codes.size() && i < 10; ++i) list += (i ? ", " : "") + codes[i];
  if (codes.size() > 10) list += " ...";
  return "Os valores de " + std::to_string(codes.size()) +
         " produto(s) foram alterados por outro usuário depois da simulação (" + list +
         "). Nada foi gravado: simule novamente antes de reajustar.";
}

}  // namespace

// The list number comes from sim_, not from the option now chosen, so the title fits the
// simulation being posted.
std::string frmProduct_Reajuste_Preco::heading(Mode mode) const {
  switch (mode) {
    case Mode::AverageCost:
      return "Reajustar Custo Médio";
    case Mode::TablePrice:
      return "Reajustar Preço de Tabela";
    case Mode::ReplacementCost:
      return "Reajustar Custo de Reposição";
    case Mode::CostParameter:
      return "Reajustar Parâmetro";
    case Mode::List:
      return "Reajustar Lista de Preço " + std::to_string(sim_.list);
    case Mode::Markup:
      return "Reajustar Mark-Up e Lista de Preço " + std::to_string(sim_.list);
    case Mode::None:
      break;
  }
  return {};
}

// Asks for confirmation, then collects the ticked rows, then checks the right. marked may already
// be filled when the right is refused, so callers use it only after a true result.
bool frmProduct_Reajuste_Preco::ready_to_post(const std::string& title, std::vector<int>& marked) {
  if (!question("Confirma o reajuste conforme a simulação exibida?", title)) return false;
  marked = marked_rows();
  if (marked.empty()) {
    notice(
        "É necessário marcar os produtos desejados na listagem de simulação antes de processar "
        "o ajuste.",
        title);
    return false;
  }
  // The right is asked on the posting itself, whoever enabled the button.
  return mass_change::may_change_products();
}

// Call this only when the store reports success. Clearing the mode would also empty
// heading(sim_.mode), which is why the callers build the title beforehand.
void frmProduct_Reajuste_Preco::posted(const std::string& title, const std::string& text) {
  // The simulation is posted: posting it again would write its values and logs twice.
  sim_.mode = Mode::None;
  cmdProcessar.SetEnabled(false);
  Voq_Proc::ShowTaskDialog(&tskDialog, title, text, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

// Builds one posting from the ticked rows of sim_ for every mode except the average cost, which
// cmdProcessar_Click sends to post_average.
void frmProduct_Reajuste_Preco::post_prices() {
  const std::string title = heading(sim_.mode);
  std::vector<int> marked;
  if (!ready_to_post(title, marked)) return;
  rj::PricePosting posting;
  switch (sim_.mode) {
    case Mode::TablePrice:
      posting.source = kSource;
      posting.memo = "frmProduct_Reajuste_Preco.Ajustar_Preco_Tabela()";
      break;
    case Mode::ReplacementCost:
      posting.source = kSourceOther;
      posting.memo = "frmProduct_Reajuste_Preco.Ajustar_Custo_Reposicao()";
      break;
    case Mode::CostParameter:
      posting.source = kSourceOther;
      posting.memo = "frmProduct_Reajuste_Preco.Ajustar_Formacao_Custo()";
      posting.parameter = std::make_pair(sim_.parameter, sim_.value);
      posting.parameter_seen = sim_.parameter_seen;
      break;
    // Sets no source, so the field keeps its default, and switches the price log off for this mode
    // alone.
    case Mode::List:
      posting.memo = "frmProduct_Reajuste_Preco.Ajustar_Lista_Preco()";
      posting.log_prices = false;
      break;
    default:
      posting.source = kSource;
      posting.memo = "frmProduct_Reajuste_Preco.Ajustar_Mark_Up()";
  }
  const bool cascade = sim_.mode == Mode::TablePrice || sim_.mode == Mode::ReplacementCost ||
                       sim_.mode == Mode::CostParameter;
  // The cost is logged when it is the value being changed, or when the cascade box lets it be
  // written along. For a list or markup posting this is false.
  posting.log_cost = sim_.mode == Mode::ReplacementCost || (cascade && chkCascata_CR.Value() == 1);
  for (int i : marked) {
    // A copy, because the resets below drop values by the boxes ticked now. sim_ keeps the full
    // results, so a refused posting leaves them intact. With only list 3 ticked, prices[2] is the
    // one price kept.
    rj::ProductUpdate u = sim_.results[i];
    if (cascade) {
      // The cascade boxes say, at posting, which dependent values are written.
      if (sim_.mode != Mode::ReplacementCost && chkCascata_CR.Value() != 1) u.cost.reset();
      for (int n = 0; n < rj::kLists; ++n)
        if (chkCascata_LP[n]->Value() != 1) u.prices[n].reset();
    }
    // updates and seen are filled together, so equal positions mean the same product. seen carries
    // the row as simulated, against which changes made since can be noticed.
    posting.updates.push_back(std::move(u));
    posting.seen.push_back(sim_.rows[i]);
  }
  rj::PostResult result;
  {
    // The inner block ends the busy pointer before a message is shown.
    vb::BusyPointer busy;
    const std::string text =
        sim_.mode == Mode::TablePrice        ? "Atualizando preço de tabela..."
        : sim_.mode == Mode::ReplacementCost ? "Atualizando custo de reposição..."
        : sim_.mode == Mode::CostParameter   ? "Atualizando parâmetro de formação de custo..."
                                             : "Atualizando lista de preço...";
    status(text, 0, static_cast<int>(marked.size()));
    result = rj::post_prices(posting);
    status("");
  }
  // sim_ is not cleared here; the message lists the products changed since the simulation and asks
  // for a new one.
  if (!result.posted) {
    notice(changed_message(result.changed), title);
    return;
  }
  posted(title, "Processamento concluído com sucesso.");
}

// Warehouse and movement types come from sim_, so changing the combo box after the simulation
// cannot redirect the posting.
void frmProduct_Reajuste_Preco::post_average() {
  const std::string title = heading(Mode::AverageCost);
  std::vector<int> marked;
  if (!ready_to_post(title, marked)) return;
  rj::AveragePosting posting;
  posting.warehouse = sim_.warehouse;
  posting.entry_type = sim_.entry_type;
  posting.exit_type = sim_.exit_type;
  posting.tx_source = "frmProduct_Reajuste_Preco.Ajustar_Custo_Medio()";
  for (int i : marked) posting.rows.push_back(sim_.average[i]);
  rj::PostResult result;
  {
    vb::BusyPointer busy;
    status("Atualizando custo médio...", 0, static_cast<int>(marked.size()));
    result = rj::post_average_costs(posting);
    status("");
  }
  if (!result.posted) {
    // An error text from the store takes precedence; without one, the refusal is reported as
    // products changed by another user.
    notice(result.error.empty() ? changed_message(result.changed)
                                : result.error + " Nada foi gravado.",
           title);
    return;
  }
  posted(title,
         "Processamento concluído com sucesso. Verifique a ficha kardex dos itens para confirmar o "
         "resultado da operação.");
}

}  // namespace products
