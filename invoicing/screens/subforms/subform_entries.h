// Plain entry points of the outgoing document's sub-forms, for the screens that open them on
// a document (the document viewer, the dispatch screen, the manual document form): each shows
// its dialog modally on the given key and returns when it closes.
#pragma once

#include <string>

namespace invoicing::subforms {

// The volumes of the document and their contents ("Detalhamento de Volumes").
void show_document_volumes(const std::string& fiou_pkey);

// One item of a document in its detail dialog (" Item de Nota Fiscal - Detalhes do Produto ou
// Serviço"); `editable` (the caller's edit mode) enables "&Salvar" and the import
// declarations. True when the dialog saved the item: the caller then recomputes the document's
// totals from its items.
bool show_document_item(const std::string& fiot_pkey, bool editable);
// A new item of the document in the same dialog, priced and taxed from the product chosen; true
// when it was saved.
bool show_new_document_item(const std::string& fiou_pkey);
// The import declarations of a saved item ("Declaração de Importação").
void show_item_declarations(const std::string& fiot_pkey);
// The export details of a saved item ("Detalhe da Exportação para o Item").
void show_item_export_details(const std::string& fiot_pkey);
// The references of an item to earlier items ("Remessas x Retornos x Itens Referenciados").
void show_item_references(const std::string& fiot_pkey);
// A billing group by its key: its documents and receivables, read only ("Grupo de
// Faturamento"). Each use opens a form of its own.
void show_billing_group(const std::string& group_key);
// At the cash desk, the redefinition of the document's duplicates ("Redefinição de
// Duplicatas a Receber"); settlements that post to the bank go to `bank_account`.
void show_duplicates_redefinition(const std::string& fiou_pkey, const std::string& bank_account);
// Installs the billing-group view as the receivable form's (finance) and the item dialog as the
// document viewer's, for the session.
void install_subform_entries();
// The two due dates of one receivable (" Vencimentos"); the caller reloads its receivables.
void show_due_dates(const std::string& tore_pkey);

}  // namespace invoicing::subforms
