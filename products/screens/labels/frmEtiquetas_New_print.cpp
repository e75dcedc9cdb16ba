// The print run: the label rows of the chosen template's use, written into the work table in one
// transaction with the print logs, then the template's preview; and the custom entry, printed on
// the dot-matrix label printer. Every question (free text, its count, the free label's lines) is
// asked before the transaction opens, so no dialog waits while rows are locked.
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/reports/port_device.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/codes/code_rights.h"
#include "products/labels/Encode_Barcode.h"
#include "products/screens/labels/frmEtiquetas_New.h"

namespace products::labels {
namespace {

// The production step whose technicians the QUIBRA_VOQ labels name.
constexpr const char* kTechnicianOperation = "A88EB097-D8EC-49D1-992E-E85EA3F0E1EC";
constexpr int kMaxCount = 32767;

int whole(double quantity) {
  const double r = vb::Round(quantity, 0);
  if (r > kMaxCount) return kMaxCount;
  return r < 0 ? 0 : static_cast<int>(r);
}

std::optional<std::string> key_or_null(const std::string& key) {
  if (key.empty()) return std::nullopt;
  return key;
}

// The common row of a list line: product, order, the bar-code texts of its code and GTIN.
LabelRow common_row(const LabelLine& l, const std::string& code, int index) {
  LabelRow r;
  r.prod = l.product;
  r.sequencia = index;
  r.ordem = index;
  r.code128 = Encode_Barcode(vb::Trim(code));
  r.gtin128 = Encode_Barcode(gtin_digits(l.product));
  return r;
}

// Splits at every single blank (two blanks give an empty word); the last two words.
std::optional<std::pair<std::string, std::string>> last_two_words(const std::string& text) {
  const std::vector<std::string> words = vb::Split(vb::Trim(text), " ");
  if (words.size() < 2) return std::nullopt;
  return std::make_pair(words[words.size() - 2], words.back());
}

std::string kyrdane_lot(const std::string& lot) {
  return ui::utf8::substr(lot, 0, 4) + "-" +
         ui::utf8::substr(lot, std::max(0, ui::utf8::length(lot) - 4), 4);
}

struct BusyRun {
  explicit BusyRun(ui::CommandButton& button) : button_(button) {
    Marn_Generic::BeginWork("Imprimindo...");
    button_.SetEnabled(false);
  }
  ~BusyRun() {
    Marn_Generic::EndWork();
    button_.SetEnabled(true);
  }
  ui::CommandButton& button_;
};

}  // namespace

void frmEtiquetas_New::cmdImprimir_Click() {
  if (cboModelo.ListIndex() < 1) {
    task("Modelo Inválido", "Selecione um modelo de etiqueta primeiro.");
    return;
  }
  if (ui::MsgBox("Confirma a emissão das etiquetas?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (!codes::may("frmEtiquetas_New", codes::Change::Print)) return;
  BusyRun busy(cmdImprimir);
  const bool custom = cboModelo.ListIndex() == 1;
  const std::string key = chosen_template_key();
  const TemplateUses uses = custom ? TemplateUses{} : template_uses(key);
  if (custom && vb::UCase(Session().Database) != "QIX_SOVRENA") {
    print_custom(list_lines());
    return;
  }
  std::vector<LabelRow> rows;
  int blank = 0;
  if (!build_rows(uses, custom, rows, blank)) return;
  const std::string database = vb::UCase(Session().Database);
  const bool quenda = vb::Left(database, 6) == "QUENDA";
  const std::string session = work_session();
  {
    Marn_Generic::TransactionScope tx("frmEtiquetas_New.cmdImprimir_Click()");
    write_label_rows(session, blank, rows);
    const bool plain = !custom && !uses.texto_livre && !uses.nf_volume && !uses.nf_item_sintetico &&
                       !uses.nf_item_sintetico_lote && !uses.op_fabr_sintetico_lote &&
                       !uses.op_fabr_sintetico && !uses.op_fabr_analitico && !uses.pv_sint &&
                       !uses.pv_sint_lote && !uses.fiin_sintetico && !uses.fiin_sintetico_lote &&
                       !uses.livre_lote;
    if (plain && vb::UCase(Session().CustomizationId) == "QUIBRA") Fill_Barcode_Fields();
    if (quenda) Fill_Extra_Fields(uses.file);
    if (!custom && !uses.texto_livre) {
      std::optional<std::string> history;
      if (quenda) history = vb::Trim(ui::utf8::substr(cboModelo.Text(), 0, 100));
      write_print_logs(session, Session().UserKey, history);
    }
    tx.commit();
  }
  preview_template(custom ? "Etiqueta_Livre.rpt" : uses.file);
}

bool frmEtiquetas_New::build_rows(const TemplateUses& u, bool custom, std::vector<LabelRow>& rows,
                                  int& blank) {
  const double start = vb::Val(Marn_Generic::SqlNumber(txtInicio.Value(), 2));
  blank = !custom && start > 1 ? whole(start - 1) : 0;
  if (custom) {
    // The free label of two typed lines.
    LabelRow r;
    r.v1 = ui::InputBox("Entre com o texto da Linha 1:", "Linha 1");
    r.v2 = ui::InputBox("Entre com o texto da Linha 2:", "Linha 2");
    r.sequencia = -9999;
    r.ordem = -9999;
    rows.push_back(r);
    return true;
  }
  if (u.texto_livre) {
    Forms().unload<frmMemo>();
    frmMemo& memo = Forms().renew<frmMemo>();
    memo.Load();
    memo.SetCaption("Entre com a informação textual desejada:");
    memo.ShowModal();
    const bool confirmed = memo.Sucess();
    const std::string text = vb::Trim(memo.txtMemo.Text());
    Forms().unload<frmMemo>();
    if (!confirmed) return false;
    const std::string answer =
        ui::InputBox("Entre com a quantidade de etiquetas (Máx 100):", "Quantidade", "1");
    int count = 1;
    if (vb::IsNumeric(answer)) {
      const double v = vb::Round(vb::Val(Marn_Generic::SqlNumber(answer, 2)), 0);
      count = v >= 1 && v <= 100 ? static_cast<int>(v) : 1;
    }
    for (int i = 0; i < count; ++i) {
      LabelRow r;
      r.memo = text;
      r.sequencia = -9999;
      r.ordem = -9999;
      rows.push_back(r);
    }
    return true;
  }
  if (u.nf_volume) {
    // Every document needs its volumes before any label is written.
    for (const std::string& fiou : mFiou_Pkeys) {
      if (outbound_volumes(fiou) < 1) {
        ui::Screen::SetMousePointer(ui::vbDefault);
        task("Volume Inválido!",
             "A nota fiscal selecionada para impressão de etiqueta vinculada a volume não possui "
             "informação de volume válida.");
        return false;
      }
    }
    int order = 1;
    for (const std::string& fiou : mFiou_Pkeys) {
      const int volumes = outbound_volumes(fiou);
      for (int n = 1; n <= volumes; ++n) {
        LabelRow r;
        r.fiou = fiou;
        r.sequencia = n;
        r.ordem = order++;
        rows.push_back(r);
      }
    }
    return true;
  }
  const std::vector<LabelLine> lines = list_lines();
  std::vector<std::string> codes;
  {
    ui::ReportRecords& records = rptEtiq.Records();
    for (int i = 0; i < records.Count(); ++i)
      codes.push_back(records.Record(i).Item(kColCodigo).Value().text_or_empty());
  }
  const std::string database = vb::UCase(Session().Database);
  const bool quibra = database == "QUIBRA_VOQ";
  auto quibra_words = [&](LabelRow& r, const LabelLine& l) {
    if (!quibra) return;
    // Each row takes the words of its own product: a list of two products shows two.
    if (const auto words = last_two_words(product_description(l.product))) {
      r.v1 = words->first;
      r.v2 = words->second;
    }
    r.v3.reset();
    r.prom = mProm_Pkey;
  };
  // Each technician's alias lands on as many label rows (of products, not the blank start
  // rows) as the technician produced, in row order.
  std::vector<TechnicianShare> shares;
  if (quibra && (u.op_fabr_sintetico || u.op_fabr_analitico))
    shares = technician_shares(mProm_Pkey, kTechnicianOperation);
  auto deal_aliases = [&rows, &shares] {
    std::size_t next = 0;
    for (const TechnicianShare& t : shares) {
      for (int n = t.quantity; n > 0; --n) {
        while (next < rows.size() && (rows[next].v3 || !rows[next].prod)) ++next;
        if (next == rows.size()) return;
        rows[next].v3 = t.alias;
      }
    }
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LabelLine& l = lines[i];
    const int index = static_cast<int>(i);
    const bool positive = l.quantity > 0;
    if (u.nf_item_sintetico || u.nf_item_sintetico_lote) {
      if (!positive) continue;
      LabelRow r = common_row(l, codes[i], index);
      r.fiou = key_or_null(l.fiou);
      r.fiot = key_or_null(l.fiot);
      const std::string ref = customer_reference(l.product, customer_of_outbound(l.fiou));
      r.v2 = vb::Trim(ref);
      if (u.nf_item_sintetico_lote) {
        r.numeric1 = l.quantity;
        r.v1 = l.lot;
      }
      rows.push_back(r);
    } else if (u.op_fabr_sintetico_lote) {
      if (!positive) continue;
      LabelRow r = common_row(l, codes[i], index);
      r.numeric1 = l.quantity;
      r.v1 = l.lot;
      r.v4 = Encode_Barcode(database == "KYRDANE" ? kyrdane_lot(l.lot) : l.lot);
      r.v2 = vb::Trim(customer_reference(l.product, production_customer(mProm_Pkey)));
      rows.push_back(r);
    } else if (u.op_fabr_sintetico) {
      if (!positive) continue;
      const int count = whole(l.quantity);
      for (int n = 0; n < count; ++n) {
        LabelRow r = common_row(l, codes[i], index);
        quibra_words(r, l);
        rows.push_back(r);
      }
      deal_aliases();
    } else if (u.op_fabr_analitico) {
      if (!positive) continue;
      LabelRow r = common_row(l, codes[i], index);
      quibra_words(r, l);
      rows.push_back(r);
    } else if (u.pv_sint || u.pv_sint_lote) {
      if (!positive) continue;
      LabelRow r = common_row(l, codes[i], index);
      r.vivi = key_or_null(l.vivi);
      r.seli = key_or_null(l.seli);
      r.numeric1 = l.quantity;
      r.v2 = vb::Trim(customer_reference(l.product, customer_of_sell_order(l.vivi)));
      if (u.pv_sint_lote) r.v1 = l.lot;
      rows.push_back(r);
    } else if (u.fiin_sintetico) {
      LabelRow r = common_row(l, codes[i], index);
      r.fiin = key_or_null(l.fiin);
      r.fiit = key_or_null(l.fiit);
      rows.push_back(r);
    } else if (u.fiin_sintetico_lote) {
      if (!positive) continue;
      LabelRow r = common_row(l, codes[i], index);
      r.fiin = key_or_null(l.fiin);
      r.fiit = key_or_null(l.fiit);
      r.numeric1 = l.quantity;
      r.v1 = l.lot;
      const std::string supplier =
          database == "QIX_SOVRENA" ? std::string() : supplier_of_inbound(l.fiin);
      r.v2 = vb::Trim(supplier_reference(l.product, supplier));
      r.v4 = Encode_Barcode(l.lot);
      rows.push_back(r);
    } else if (u.livre_lote) {
      if (!positive) continue;
      LabelRow r = common_row(l, codes[i], index);
      r.numeric1 = l.quantity;
      r.v1 = l.lot;
      r.v2 = supplier_reference(l.product, "");
      r.v4 = Encode_Barcode(l.lot);
      rows.push_back(r);
    } else {
      // Plain uses: one label per unit of the line, with its document keys.
      if (!product_head(l.product)) continue;
      const int count = whole(l.quantity);
      for (int n = 0; n < count; ++n) {
        LabelRow r;
        r.prod = l.product;
        r.vivi = key_or_null(l.vivi);
        r.seli = key_or_null(l.seli);
        r.fiou = key_or_null(l.fiou);
        r.fiot = key_or_null(l.fiot);
        r.fiin = key_or_null(l.fiin);
        r.fiit = key_or_null(l.fiit);
        r.sequencia = 0;
        r.ordem = index;
        r.v4 = Encode_Barcode(codes[i]);
        rows.push_back(r);
      }
    }
  }
  if (u.op_fabr_analitico) deal_aliases();
  return true;
}

void frmEtiquetas_New::Fill_Barcode_Fields() {
  for (const WorkRow& w : work_rows(work_session())) {
    LabelRow change;
    change.code128 = Encode_Barcode(w.bar_code);
    change.gtin128 = Encode_Barcode(w.gtin);
    if (const auto words = last_two_words(w.desc)) {
      change.v1 = words->first;
      change.v2 = words->second;
    }
    update_work_row(w.key, change);
  }
}

void frmEtiquetas_New::Fill_Extra_Fields(const std::string&) {
  for (const WorkRow& w : work_rows(work_session())) {
    const SpareFacts f = spare_facts(w.product);
    LabelRow change;
    if (f.open_order) change.vivi = *f.open_order;
    change.bit1 = f.open_order ? 1 : 0;
    if (f.quoting_supplier) {
      change.v1 = f.quoting_supplier->first;
      change.v2 = f.quoting_supplier->second;
    }
    if (f.supplier_reference) change.v3 = *f.supplier_reference;
    change.v4 = Encode_Barcode(w.bar_code);
    if (f.purchase_field) change.v5 = *f.purchase_field;
    update_work_row(w.key, change);
  }
}

void frmEtiquetas_New::preview_template(const std::string& file) {
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file);
  report.SelectionFormula("{Report_Product_Etiquetas.etiq_session} = '" +
                          vb::Replace(work_session(), "'", "''") + "'");
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

// Five labels across, each the code and the description cut into up to three lines of 15
// characters (the third only under a second), four lines of 100 columns a band, in condensed
// print; the labels go in description order. No label, nothing printed.
void frmEtiquetas_New::print_custom(const std::vector<LabelLine>& lines) {
  struct Label {
    std::string desc;
    std::string text;
  };
  std::vector<Label> labels;
  for (const LabelLine& l : lines) {
    const std::optional<ProductHead> p = product_head(l.product);
    if (!p) continue;
    for (int n = whole(l.quantity); n > 0; --n)
      labels.push_back({p->desc, vb::Trim(p->bar_code) + " " + vb::Trim(p->desc)});
  }
  if (labels.empty()) return;
  std::stable_sort(labels.begin(), labels.end(),
                   [](const Label& a, const Label& b) { return a.desc < b.desc; });
  static constexpr int kColumns[] = {1, 20, 40, 60, 80};
  static constexpr int kWidth = 100;
  std::string out = "\x0F";  // condensed print
  for (std::size_t first = 0; first < labels.size(); first += 5) {
    std::string band[4];
    for (std::size_t k = 0; k < 5 && first + k < labels.size(); ++k) {
      const std::string& text = labels[first + k].text;
      for (int line = 0; line < 3; ++line) {
        const std::string part = vb::Trim(ui::utf8::substr(text, line * 15, 15));
        if (part.empty()) {
          if (line > 0) break;  // no second piece, no third
          continue;
        }
        std::string& row = band[line];
        const int column = kColumns[k] - 1;
        while (ui::utf8::length(row) < column) row += ' ';
        row += part;
      }
    }
    for (std::string& row : band) {
      while (ui::utf8::length(row) < kWidth) row += ' ';
      out += row + "\r\n";
    }
  }
  try {
    std::unique_ptr<reports::PortStream> port = reports::port_device().open("LPT1");
    port->write(out);
    port->close();
  } catch (const std::exception& e) {
    ui::MsgBox(
        std::string("Não foi possível imprimir as etiquetas na porta LPT1:\r\n\r\n") + e.what(),
        ui::vbExclamation, core::kAppTitle);
  }
}

}  // namespace products::labels
