// Items imported from a semicolon-separated file: code (ours or the manufacturer's), quantity,
// unit price and delivery date per line. Every line is read and checked before any is
// added, so a bad line leaves the document as it was; blank lines are skipped. Each line then
// goes through the item entry's Add with its checks and hooks, and the totals are recomputed
// once at the end.
#include <filesystem>
#include <limits>

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/session/session_context.h"
#include "core/text/strict_reader.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/import_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

namespace {

constexpr const char* kErrors = "Ocorreram erros durante tentativa de importação!";

struct CsvLine {
  int number = 0;  // line of the file, from 1
  std::string code;
  std::string qty_text, price_text;  // read once the code names a product
  double qty = 0, price = 0;
  std::optional<oe::ImportProduct> product;
  vb::DateTime delivery;
  int days = 0;
};

// The number columns: the right-most "," or "." is the decimal mark; never negative (a quantity
// of 0 is left to the item entry's own check).
const core::FileNumber kQuantity{.name = "Quantidade",
                                 .decimal = core::kEitherDecimal,
                                 .max = vb::Currency::from_units(999'999'999)};
const core::FileNumber kPrice{.name = "Preço", .decimal = core::kEitherDecimal};

// Every non-blank line of the file, read one at a time after the file was measured against
// the limit of imported files (a UTF-8 file as it is, any other as the workstation's 8-bit
// text); a line without its four fields or whose delivery is out of reach raises with the
// line's number.
std::vector<CsvLine> parse(const std::string& path) {
  std::vector<CsvLine> out;
  const vb::DateTime now = vb::Now();
  core::each_import_line(path, "UTF-8", [&](std::string& line, std::size_t number) {
    if (vb::Trim(line).empty()) return;
    const std::string where = "Linha " + std::to_string(number) + ": ";
    const std::vector<std::string> f = vb::Split(line, ";");
    if (f.size() < 4)
      throw std::runtime_error(
          where + "a linha deve conter os campos Código, Quantidade, Preço e Data de Entrega.");
    CsvLine l;
    l.number = static_cast<int>(number);
    l.code = f[0];
    l.qty_text = f[1];
    l.price_text = f[2];
    const std::optional<vb::DateTime> date = vb::parse_date(vb::Trim(f[3]));
    l.delivery = date ? *date : now;
    const std::int64_t days = date ? vb::DateDiff("d", now, *date) : 0;
    if (days < std::numeric_limits<short>::min() || days > std::numeric_limits<short>::max())
      throw std::runtime_error(where + "a data de entrega " + f[3] +
                               " está fora do intervalo aceito.");
    l.days = static_cast<int>(days);
    out.push_back(std::move(l));
  });
  return out;
}

// The product of each line looked up, and the numbers of the lines that name one read strictly:
// a number that is not one raises naming its line and column, before any line is added.
void resolve(std::vector<CsvLine>& lines, int mode) {
  for (CsvLine& l : lines) {
    l.product = oe::import_product_by_code(l.code, mode);
    if (!l.product) continue;
    const auto n = static_cast<std::size_t>(l.number);
    l.qty = core::number_field(l.qty_text, kQuantity, n, 2).to_double();
    l.price = core::number_field(l.price_text, kPrice, n, 3).to_double();
  }
}

void show(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, frmPedVenda::kTitle);
}

}  // namespace

void frmPedVenda::mnuImportar_CSV_Click() { csv_import_command(1); }
void frmPedVenda::mnuImportar_CSV_Fabri_Click() { csv_import_command(2); }

void frmPedVenda::csv_import_command(int mode) {
  show(std::string("Atenção, o arquivo CSV deve conter o seguinte formato:\r\n\r\n") +
           (mode == 1 ? "Colunas: Código, Quantidade, Preço, Data de Entrega"
                      : "Colunas: Código do Fabricante, Quantidade, Preço, Data de Entrega"),
       ui::vbInformation);
  ui::CommonDialog& dialog = cdlDialog();
  // The shared dialog keeps the name of its last use: a cancel must not import that file.
  dialog.SetFileName("");
  dialog.SetFilter("Arquivo CSV (*.csv)|*.csv");
  dialog.SetDialogTitle("Selecione o arquivo a ser importado");
  dialog.SetCancelError(false);
  if (!dialog.ShowOpen()) return;
  const std::string path = dialog.FileName();
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return;
  if (ui::MsgBox("Confirma a importação do arquivo " + dialog.FileTitle() + " ?",
                 ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
    return;
  Importar_Itens_CSV(path, mode);
}

void frmPedVenda::Importar_Itens_CSV(const std::string& path, int mode) {
  Marn_Generic::BusyWork busy("Importando...");
  std::vector<CsvLine> lines;
  try {
    lines = parse(path);
    resolve(lines, mode);
  } catch (const std::exception& e) {
    busy.end();
    show(std::string(kErrors) + "\r\n\r\n" + e.what(), ui::vbCritical);
    return;
  }
  long not_found = 0, refused = 0;
  std::string not_found_list, refused_list;
  const int list_index = cboPreco.ListIndex();
  bImportando_Itens = true;
  std::string failure;
  try {
    for (const CsvLine& l : lines) {
      for (double& j : dJoke_Numeric) j = 0;
      const std::optional<oe::ImportProduct>& p = l.product;
      if (!p) {
        ++not_found;
        not_found_list += l.code + " | ";
        continue;
      }
      ImportedEntry e;
      e.product_key = p->key;
      e.code = p->code;
      e.qty = l.qty;
      e.price = l.price;
      e.icms = p->icms;
      e.icms_base = p->icms_base;
      e.ipi = p->ipi;
      e.delivery = l.delivery;
      e.delivery_days = l.days;
      if (l.price == 0 && Session().DatabaseUpper() == "ONDREL_BR") {
        // The Morvil installation forms the price of a line that came without one.
        const price_formation::FormedPrice formed =
            price_formation::morvil_price(p->key, item_formation());
        e.price = formed.price;
        e.formation = formed.values;
      }
      if (!add_imported_entry(e)) {
        ++refused;
        refused_list += l.code + " | ";
      }
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  bImportando_Itens = false;
  perProduto.SetCode("");
  perProduto.SetDescription("");
  bPreco_Em_Selecao = true;
  cboPreco.SetListIndex(list_index);
  bPreco_Em_Selecao = false;
  // The lines added stand, with their totals, also when a failure stopped the import.
  CalculaTotais(true);
  refresh_memo_texts();
  busy.end();
  if (!failure.empty()) {
    show(std::string(kErrors) + "\r\n\r\n" + failure, ui::vbCritical);
    return;
  }
  if (not_found == 0 && refused == 0) {
    show("Importação efetuada com sucesso!", ui::vbInformation);
    return;
  }
  std::string text = "Importação efetuada com ressalvas!";
  if (not_found > 0)
    text += "\r\n\r\n" + std::to_string(not_found) + " produtos não foram localizados.\r\n\r\n" +
            not_found_list;
  if (refused > 0)
    text += "\r\n\r\n" + std::to_string(refused) +
            " itens não foram adicionados pelas verificações do item.\r\n\r\n" + refused_list;
  show(text, ui::vbExclamation);
}

}  // namespace sales
