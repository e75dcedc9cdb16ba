// The ways the label list is filled: the document loaders, the inbound document search, the
// lot reading, the price-change period, the CSV import, and the template choice that rebuilds
// the list for the template's use.

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/strict_reader.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/screens/labels/frmEtiquetas_New.h"

namespace products::labels {
namespace {

void message(const std::string& text, int icon) { ui::MsgBox(text, icon, core::kAppTitle); }

// A whole number of labels from a quantity: halves to the even neighbour, at most 32,767.
int whole_count(double quantity) {
  // So 2.5 gives 2, 3.5 gives 4 and 40,000 gives 32,767. The limit is tested on the double, before
  // the cast, because casting a double too large for int is undefined. There is no lower limit
  // here: a negative quantity stays negative, and apply_template_use raises it to zero itself.
  const double r = vb::Round(quantity, 0);
  return r > 32767 ? 32767 : static_cast<int>(r);
}

}  // namespace

// The order's key stays in mVivi_Pkey because the lot template reads the order again:
// apply_template_use then loads sell_order_lot_lines in place of these lines.
void frmEtiquetas_New::Load_By_Sell_Order(const std::string& sVivi_PKey) {
  mVivi_Pkey = sVivi_PKey;
  add_lines(sell_order_lines(sVivi_PKey));
  add_templates(TemplateOffer::SellOrder);
  // Positions 0 and 1 have their own handling in cboModelo_Click, so with three entries the one at
  // position 2 is the sole keyed template and is chosen for the user. With more, the choice stays
  // open.
  if (cboModelo.ListCount() == 3) cboModelo.SetListIndex(2);
}

// No key is kept and no templates are offered, as no branch of apply_template_use goes back to a
// buy order.
void frmEtiquetas_New::Load_By_Buy_Order(const std::string& sBuyo_Pkey) {
  add_lines(buy_order_lines(sBuyo_Pkey));
}

void frmEtiquetas_New::Load_By_Fiou(const std::string& sFiou_Pkey) {
  // The argument is text made of quoted keys, which quoted_keys turns into a list. What
  // outbound_documents returns is kept in mFiou_Pkeys, since the lot template queries by it later.
  const std::vector<std::string> keys = quoted_keys(sFiou_Pkey);
  mFiou_Pkeys = outbound_documents(keys);
  add_lines(outbound_lines(keys));
  add_templates(TemplateOffer::OutboundDocument);
}

// Adds no lines yet: they come from mProm_Pkey once a production template is chosen, because each
// of those templates builds its list with a different query.
void frmEtiquetas_New::Load_By_Prom(const std::string& sProm_Pkey) {
  mProm_Pkey = sProm_Pkey;
  add_templates(TemplateOffer::Production);
}

void frmEtiquetas_New::Load_By_Fiin(const std::string& sFiin_Pkey) {
  const std::vector<std::string> keys = quoted_keys(sFiin_Pkey);
  mFiin_Pkeys = inbound_documents(keys);
  add_lines(inbound_lines(keys));
  // The document search can load again into the same form, so the combo is emptied first. The
  // fixed entries go in before the templates because cboModelo_Click decides by position for 0 and
  // 1.
  cboModelo.Clear();
  add_fixed_entries();
  add_templates(TemplateOffer::InboundDocument);
  cboModelo.SetListIndex(cboModelo.ListCount() - 1);
}

void frmEtiquetas_New::cmdBuscar_Danfe_Click() {
  const std::vector<InboundMatch> found =
      inbound_by_number(txtNumero_Fiin.Text(), Session().BranchCode);
  // Tested before Form_Load, so a number without a match leaves the form and its list as they
  // were.
  if (found.empty()) {
    message("Nota fiscal não encontrada.", ui::vbExclamation);
    return;
  }
  Form_Load();
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& choice = Forms().renew<frmGeneric_Combo>();
  choice.Load();
  choice.SetCaption("Emissão de Etiqueta por DANFE");
  choice.panMessage.SetCaption("Selecione a nota fiscal abaixo e confirme.");
  for (const InboundMatch& m : found) {
    // The 200 spaces push the key out of the visible part of the entry. It is read back below from
    // the last 50 characters, trimmed, so a key must not be longer than 50.
    choice.cboGeneric.AddItem(m.entry_date + " - " + m.supplier + std::string(200, ' ') + m.key);
  }
  choice.ShowModal();
  // The answer and the chosen text are copied before the unload, since choice refers to the form
  // being unloaded.
  const bool confirmed = choice.Sucess();
  const std::string entry = choice.cboGeneric.Text();
  Forms().unload<frmGeneric_Combo>();
  if (!confirmed) return;
  // Load_By_Fiin takes quoted keys, so the bare key is wrapped in quotes and a quote within it is
  // doubled: A'1 becomes 'A''1'.
  Load_By_Fiin("'" + vb::Replace(vb::Trim(vb::Right(entry, 50)), "'", "''") + "'");
  message("Itens carregados com sucesso. Escolha o modelo de etiqueta na lista de opções.",
          ui::vbInformation);
}

void frmEtiquetas_New::txtNumero_Serie_Enter() {
  const std::string warehouse = branch_warehouse(Session().BranchCode);
  const std::optional<LotHit> hit = lot_in_warehouse(txtNumero_Serie.Text(), warehouse);
  // A known lot without a balance above zero gets the same message as an unknown one; otherwise
  // one label is added.
  if (hit && vb::Val(Marn_Generic::SqlNumber(hit->balance, 2)) > 0) {
    Add_Product(hit->product, hit->lot, 1);
  } else {
    message("Lote ou Número de Série não encontrado ou sem saldo neste almoxarifado.",
            ui::vbExclamation);
  }
  // Emptied after a hit and after a miss, so the next number starts in a blank field.
  txtNumero_Serie.SetText("");
}

void frmEtiquetas_New::cmdPeriodo_Preco_Add_Click() {
  // The period's result replaces the list instead of adding to it. The old rows are gone even when
  // nothing is found, which is why that path refreshes the count itself before returning.
  rptEtiq.Records().DeleteAll();
  rptEtiq.Populate();
  const std::vector<LabelLine> found = lots_with_price_change(
      branch_warehouse(Session().BranchCode), vb::Format(dtpIniciio.Date(), "yyyy-MM-dd"),
      vb::Format(dtpFim.Date(), "yyyy-MM-dd"));
  if (found.empty()) {
    refresh_count();
    message("Nenhuma alteração localizada no período informado.", ui::vbInformation);
    return;
  }
  add_lines(found);
}

void frmEtiquetas_New::cmdImportar_CSV_Click() {
  ui::CommonDialog& dialog = cdlDialog();
  // The name is cleared first because a cancel raises no error here; it shows as the empty path
  // tested below.
  dialog.SetFileName({});
  dialog.SetCancelError(false);
  dialog.SetDialogTitle("Selecione o CSV de Itens");
  dialog.SetFilter({});
  dialog.ShowOpen();
  const std::string path = vb::Trim(dialog.FileName());
  if (path.empty()) return;
  if (ui::MsgBox("Confirma a importação do arquivo?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  Importar_Arquivo_CSV(path);
  Marn_Generic::EndWork();
}

// Reads the whole file first: a line that cannot be read stops the import before any row is
// added, so the list never holds half a file. A line whose code names no product is skipped and
// counted, and the closing message says how many were. The codes are looked up together.
void frmEtiquetas_New::Importar_Arquivo_CSV(const std::string& path) {
  Marn_Generic::BeginWork("Importando...");
  // Ends the work notice before the message box opens. Each caller must return right after it, as
  // the lambda cannot leave the import itself.
  const auto failed = [](const std::string& why) {
    Marn_Generic::EndWork();
    message("Ocorreram erros durante tentativa de importação!\r\n\r\n" + why, ui::vbCritical);
  };
  std::vector<std::vector<std::string>> lines;
  try {
    // Measured against the limit of imported files, then read a line at a time.
    core::each_import_line(path, "UTF-8", [&](std::string& line, std::size_t) {
      // An empty line is kept as an empty field list, so that n + 1 below remains the line's
      // number in the file.
      lines.push_back(line.empty() ? std::vector<std::string>{} : vb::Split(line, ";"));
    });
  } catch (const std::exception& e) {
    failed(e.what());
    return;
  }
  // The line break that ends the last line is no empty line.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::vector<std::string> codes;
  for (const std::vector<std::string>& fields : lines)
    if (!fields.empty()) codes.push_back(fields[0]);
  const std::map<std::string, std::string> keys = products_by_codes(codes);
  std::vector<LabelLine> rows;
  int skipped = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string>& fields = lines[n];
    const std::string where = "Linha " + std::to_string(n + 1) + ": ";
    if (fields.empty()) {
      failed(where + "a linha está vazia.");
      return;
    }
    // The search goes through label_key, so the keys of the map must be in that form. An unknown
    // code is skipped before its quantity is looked at; a bad quantity on such a line does not
    // stop the import.
    const auto key = keys.find(label_key(fields[0]));
    if (key == keys.end()) {
      ++skipped;
      continue;
    }
    if (fields.size() < 2) {
      failed(where + "falta a quantidade de etiquetas.");
      return;
    }
    LabelLine l;
    l.product = key->second;
    // A count never negative, the right-most "," or "." its decimal mark.
    static const core::FileNumber kQuantity{.name = "Quantidade",
                                            .decimal = core::kEitherDecimal,
                                            .max = vb::Currency::from_units(999'999)};
    // The last two arguments are the line and the field counted from 1: fields[1] on the third
    // line is passed as 3 and 2.
    const core::NumberRead quantity = core::read_number(fields[1], kQuantity, n + 1, 2);
    if (!quantity.value) {
      failed(quantity.problem);
      return;
    }
    l.quantity = quantity.value->to_double();
    rows.push_back(std::move(l));
  }
  add_lines(rows);
  Marn_Generic::EndWork();
  std::string done = "Importação concluída.";
  if (skipped > 0) {
    done += "\r\n\r\n" + std::to_string(skipped) +
            (skipped == 1 ? " linha não corresponde a nenhum produto e foi ignorada."
                          : " linhas não correspondem a nenhum produto e foram ignoradas.");
  }
  message(done, ui::vbInformation);
}

void frmEtiquetas_New::set_editing(bool product, bool quantity, bool grid, bool add, bool remove,
                                   bool csv) {
  perProduto.SetEnabled(product);
  txtQtde.SetEnabled(quantity);
  rptEtiq.SetEnabled(grid);
  cmdAdicionar.SetEnabled(add);
  cmdRemover.SetEnabled(remove);
  cmdImportar_CSV.SetEnabled(csv);
}

void frmEtiquetas_New::show_start(bool shown) {
  lblLabel_Numero.SetVisible(shown);
  txtInicio.SetVisible(shown);
  txtInicio.SetEnabled(shown);
}

// Unlike show_start(true), this shows the starting number but keeps it disabled, as no template is
// chosen yet.
void frmEtiquetas_New::lock_for_prompt() {
  set_editing(false, false, false, false, false, false);
  lblLabel_Numero.SetVisible(true);
  txtInicio.SetVisible(true);
  txtInicio.SetEnabled(false);
}

void frmEtiquetas_New::cboModelo_Click() {
  Marn_Generic::BeginWork("Carregando...");
  // The destructor ends the work notice on each return below, and also when a query throws.
  struct EndWork {
    ~EndWork() { Marn_Generic::EndWork(); }
  } end_work;
  grpNumero_Serie.SetEnabled(false);
  // The columns are touched only when the grid has enough of them, as the click may come before
  // the grid is formatted.
  if (rptEtiq.Columns().Count() > kColQtde) {
    rptEtiq.Columns().Find(kColQtde)->SetVisible(true);
    rptEtiq.Columns().Find(kColLote)->SetVisible(false);
  }
  const int index = cboModelo.ListIndex();
  if (index == 0) {
    lock_for_prompt();
    return;
  }
  if (index == 1) {
    if (vb::UCase(Session().Database) == "QIX_SOVRENA") {
      ui::MsgBox("Modelo não disponível.", ui::vbExclamation, core::kAppTitle);
      cboModelo.SetListIndex(0);
      lock_for_prompt();
      return;
    }
    // With mNao_Recarregar set, the fields keep the state they already have.
    if (!mNao_Recarregar) {
      set_editing(true, true, true, true, true, true);
      lblLabel_Numero.SetVisible(false);
      txtInicio.SetVisible(false);
    }
    return;
  }
  const TemplateUses uses = template_uses(chosen_template_key());
  panMemo.SetCaption(uses.memo);
  apply_template_use(uses);
}

// The flags are tested from the top and the first one set wins. Where the list is rebuilt, the
// column visibility is set afterwards, so that it applies to the newly formatted grid.
void frmEtiquetas_New::apply_template_use(const TemplateUses& u) {
  auto lot_columns = [this](bool lot, bool quantity) {
    rptEtiq.Columns().Find(kColLote)->SetVisible(lot);
    rptEtiq.Columns().Find(kColQtde)->SetVisible(quantity);
  };
  auto rebuild = [this](const std::vector<LabelLine>& lines) {
    Formata_Grid();
    add_lines(lines);
  };
  auto documents_only = [this, &lot_columns](bool lot, bool quantity) {
    set_editing(false, false, true, false, false, false);
    show_start(true);
    lot_columns(lot, quantity);
  };
  // These two uses keep the rows already listed; they differ in whether the quantity column shows.
  if (u.nf_volume || u.nf_item_sintetico) {
    set_editing(false, false, false, false, false, false);
    show_start(true);
    lot_columns(false, u.nf_volume);
  } else if (u.nf_item_sintetico_lote) {
    rebuild(outbound_lot_lines(mFiou_Pkeys));
    documents_only(true, true);
  } else if (u.op_fabr_sintetico_lote) {
    rebuild(production_lot_lines(mProm_Pkey));
    documents_only(true, true);
  } else if (u.op_fabr_sintetico) {
    rebuild(production_order_line(mProm_Pkey));
    documents_only(false, true);
  } else if (u.op_fabr_analitico) {
    Formata_Grid();
    // A posting of 12 becomes twelve lines of one label. The floor at zero matters because a
    // negative count cast to size_t would ask for an enormous vector. Without a posting no line is
    // added.
    if (const std::optional<LabelLine> posting = production_posting(mProm_Pkey)) {
      LabelLine unit;
      unit.product = posting->product;
      unit.quantity = 1;
      add_lines(std::vector<LabelLine>(
          static_cast<std::size_t>(std::max(0, whole_count(posting->quantity))), unit));
    }
    documents_only(true, true);
  } else if (u.pv_sint_lote) {
    rebuild(sell_order_lot_lines(mVivi_Pkey));
    documents_only(true, true);
  } else if (u.fiin_sintetico_lote) {
    rebuild(inbound_lot_lines(mFiin_Pkeys));
    documents_only(true, true);
  } else if (u.livre_lote) {
    // The rows must survive here, so the branch returns before Formata_Grid and just locks the
    // controls.
    if (mNao_Recarregar) {
      rptEtiq.SetEnabled(false);
      cmdAdicionar.SetEnabled(false);
      cmdRemover.SetEnabled(false);
      cmdImportar_CSV.SetEnabled(false);
      for (ui::Frame* g : {&grpNumero_Serie, &grpNota_Fiscal, &grpPrecos_Alterados})
        g->SetEnabled(false);
      lot_columns(true, true);
      return;
    }
    for (ui::Frame* g : {&grpNumero_Serie, &grpNota_Fiscal, &grpPrecos_Alterados})
      g->SetEnabled(true);
    // Copied first, because mProdutos is emptied before the query that needs these keys.
    const std::vector<std::string> products = mProdutos;
    Formata_Grid();
    mProdutos.clear();
    if (!products.empty()) add_lines(product_lot_lines(products, mAlmx_Pkey));
    set_editing(true, false, true, false, true, false);
    show_start(true);
    lot_columns(true, true);
  } else if (u.texto_livre) {
    set_editing(false, false, false, false, false, false);
    show_start(true);
    lot_columns(false, true);
  } else {
    // No flag is set: the list stays as it is and is fully open to editing.
    set_editing(true, true, true, true, true, true);
    show_start(true);
    lot_columns(false, true);
  }
}

}  // namespace products::labels
