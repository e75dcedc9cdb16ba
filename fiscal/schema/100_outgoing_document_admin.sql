-- What the maintenance of an outgoing document reaches besides its own rows: the correction
-- letters, fiscal-book rows, volumes, references, XML-access and delivery rows that its
-- deletion removes; the remittance warehouse kind; the FCI register and the items' FCI number;
-- the authorisation columns the deletion checks.
CREATE TABLE IF NOT EXISTS Carta_Correcao (
  ccor_pkey citext PRIMARY KEY,
  ccor_fiou_fkey citext,
  ccor_date timestamp,
  ccor_memo citext
);
CREATE INDEX IF NOT EXISTS carta_correcao_document ON Carta_Correcao (ccor_fiou_fkey);

CREATE TABLE IF NOT EXISTS Carta_Correcao_Item (
  cori_pkey citext PRIMARY KEY,
  cori_ccor_fkey citext,
  cori_desc citext
);
CREATE INDEX IF NOT EXISTS carta_correcao_item_letter ON Carta_Correcao_Item (cori_ccor_fkey);

CREATE TABLE IF NOT EXISTS QIX_Livro_Fiscal (
  livr_pkey citext PRIMARY KEY,
  livr_fiot_fkey citext,
  livr_valu numeric(19,4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS qix_livro_fiscal_item ON QIX_Livro_Fiscal (livr_fiot_fkey);

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Volumes (
  fiov_pkey citext PRIMARY KEY,
  fiov_fiou_fkey citext,
  fiov_qtde numeric(19,4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS fiscal_document_out_volumes_document
  ON Fiscal_Document_Out_Volumes (fiov_fiou_fkey);

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Volumes_Detail (
  fivd_pkey citext PRIMARY KEY,
  fivd_fiot_fkey citext,
  fivd_qtde numeric(19,4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS fiscal_document_out_volumes_detail_item
  ON Fiscal_Document_Out_Volumes_Detail (fivd_fiot_fkey);

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Referenciada (
  fdorf_pkey citext PRIMARY KEY,
  fdorf_fiou_fkey citext,
  fdorf_referenciada_fiou_fkey citext
);
CREATE INDEX IF NOT EXISTS fiscal_document_out_referenciada_document
  ON Fiscal_Document_Out_Referenciada (fdorf_fiou_fkey);
CREATE INDEX IF NOT EXISTS fiscal_document_out_referenciada_referenced
  ON Fiscal_Document_Out_Referenciada (fdorf_referenciada_fiou_fkey);

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Acesso_XML (
  fdoax_pkey citext PRIMARY KEY,
  fdoax_fiou_fkey citext,
  fdoax_cnpj_cpf citext
);
CREATE INDEX IF NOT EXISTS fiscal_document_out_acesso_xml_document
  ON Fiscal_Document_Out_Acesso_XML (fdoax_fiou_fkey);

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Delivery (
  fdodl_pkey citext PRIMARY KEY,
  fdodl_fiou_fkey citext,
  fdodl_endereco citext
);
CREATE INDEX IF NOT EXISTS fiscal_document_out_delivery_document
  ON Fiscal_Document_Out_Delivery (fdodl_fiou_fkey);

CREATE TABLE IF NOT EXISTS QIX_FCI (
  fci__pkey citext PRIMARY KEY,
  fci__prod_fkey citext,
  fci__numero_controle_fci citext,
  fci__data_apuracao timestamp
);
CREATE INDEX IF NOT EXISTS qix_fci_product ON QIX_FCI (fci__prod_fkey, fci__data_apuracao);

ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_nfe_protocolo citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_chave_acesso citext,
  ADD COLUMN IF NOT EXISTS fiou_nfe_email smallint DEFAULT 0;

ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_numero_fci citext;

ALTER TABLE Almoxarifados
  ADD COLUMN IF NOT EXISTS almx_terceiros_tipo citext;

ALTER TABLE Classificacao_Fiscal
  ADD COLUMN IF NOT EXISTS clfi_cest citext;

-- The municipality's page of an authorised NFS-e: the series' address template and the
-- address built for the document, with the NFS-e's identifier at the municipality.
ALTER TABLE Fiscal_Series
  ADD COLUMN IF NOT EXISTS seri_url_nfse citext;
ALTER TABLE Fiscal_Document_Out_Ex
  ADD COLUMN IF NOT EXISTS fiex_nfse_url citext,
  ADD COLUMN IF NOT EXISTS fiex_nfse_id citext;
