-- The link of a returned inbound item to the outgoing item it returns (a remittance to a third
-- party or a sale), and the kardex row that took a remittance's goods out of the third party's
-- warehouse.
ALTER TABLE Fiscal_Document_In_Item
  ADD COLUMN IF NOT EXISTS fiit_retorno_remessa_fiot_id bigint,
  ADD COLUMN IF NOT EXISTS fiit_retorno_remessa_kard_fkey citext;
CREATE INDEX IF NOT EXISTS fiscal_document_in_item_retorno_fiot_id
  ON Fiscal_Document_In_Item (fiit_retorno_remessa_fiot_id)
  WHERE fiit_retorno_remessa_fiot_id IS NOT NULL;

-- The inbound documents' list for the accountant, filled per workstation just before printing:
-- the purchases and the returns of purchase of the chosen period.
CREATE TABLE IF NOT EXISTS report_fiscal_document_in (
  rfdi_pkey citext NOT NULL,
  rfdi_comp_name citext NOT NULL,
  rfdi_docu_numb citext,
  rfdi_moty citext,
  rfdi_cfop citext,
  rfdi_icms numeric(19, 4),
  rfdi_ipi numeric(19, 4),
  rfdi_prod_valu numeric(19, 4),
  rfdi_valu_total numeric(19, 4),
  rfdi_date timestamp,
  rfdi_in___date timestamp,
  rfdi_dist_fkey citext
);
CREATE INDEX IF NOT EXISTS report_fiscal_document_in_comp_name
  ON report_fiscal_document_in (rfdi_comp_name);
