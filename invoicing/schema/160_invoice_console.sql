-- What the invoice console reads and writes of issued documents: the archiving, coupon, driver,
-- quality-certificate and vehicle data it lists, the real exit and who confirmed it, the coupon a
-- note was released for, the remittance item a return item gives back, and the indexes its
-- per-document subqueries need.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_arquivamento timestamp,
  ADD COLUMN IF NOT EXISTS fiou_ecf_coo citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_motorista_nome citext,
  ADD COLUMN IF NOT EXISTS fiou_carr_motorista_rg citext,
  ADD COLUMN IF NOT EXISTS fiou_num_cert_qualidade citext,
  ADD COLUMN IF NOT EXISTS fiou_veic_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_despacho_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_despacho_datetime timestamp,
  -- The fiscal-coupon document a note was released for; one live note per coupon.
  ADD COLUMN IF NOT EXISTS fiou_ecf_fiou_fkey citext;
CREATE UNIQUE INDEX IF NOT EXISTS fiscal_document_out_coupon_note
  ON Fiscal_Document_Out (fiou_ecf_fiou_fkey)
  WHERE fiou_ecf_fiou_fkey IS NOT NULL AND fiou_stat <> '6';
CREATE INDEX IF NOT EXISTS fiscal_document_out_date ON Fiscal_Document_Out (fiou_date);

ALTER TABLE Fiscal_Document_Out_Ex
  ADD COLUMN IF NOT EXISTS fiex_data_saida_real timestamp;

ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_retorno_remessa_fiot_fkey citext;
CREATE INDEX IF NOT EXISTS fiscal_document_out_item_returned
  ON Fiscal_Document_Out_Item (fiot_retorno_remessa_fiot_fkey);

ALTER TABLE Fiscal_Classification
  ADD COLUMN IF NOT EXISTS clas_faturamento smallint DEFAULT 0;

ALTER TABLE Fiscal_Document_Out_Buyer_Account
  ADD COLUMN IF NOT EXISTS fiba_buac_fkey citext;

CREATE INDEX IF NOT EXISTS crm_follow_up_document ON CRM_Follow_Up (crmf_fiou_fkey);
CREATE INDEX IF NOT EXISTS fiscal_document_out_sell_order_document
  ON Fiscal_Document_Out_Sell_Order (fise_fiou_fkey);
CREATE INDEX IF NOT EXISTS fiscal_document_out_sell_order_out_item
  ON Fiscal_Document_Out_Sell_Order (fise_fiot_fkey);
CREATE INDEX IF NOT EXISTS cte_dependency_document
  ON Fiscal_Document_In_CTe_Dependency (fdicd_referenciada_fiou_fkey);
CREATE INDEX IF NOT EXISTS account_toreceive_document ON Account_ToReceive (tore_fiou_fkey);

-- The last-invoicing analysis' work rows; each run writes under its own key and lists only
-- those, so workstations running it at once never touch each other's rows.
CREATE TABLE IF NOT EXISTS Report_Ultimo_Faturamento (
  rpuf_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rpuf_run citext NOT NULL,
  rpuf_cust_fkey citext,
  rpuf_sell_fkey citext,
  rpuf_fiot_fkey citext,
  rpuf_dias integer,
  rpuf_comp_name citext,
  rpuf_regi_date timestamp
);
CREATE INDEX IF NOT EXISTS report_ultimo_faturamento_run ON Report_Ultimo_Faturamento (rpuf_run);
