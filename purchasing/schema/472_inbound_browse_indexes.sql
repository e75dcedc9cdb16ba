-- The inbound documents browse reads, per document or item, its lots, purchase-order links,
-- freight references, outgoing references and quality reports: each by the key it is read by.
CREATE INDEX IF NOT EXISTS kardex_lote_inbound ON Kardex_Lote (klot_fiin_fkey);
CREATE INDEX IF NOT EXISTS fioi_inbound_document ON Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiin_fkey);
CREATE INDEX IF NOT EXISTS fdicd_inbound_document ON Fiscal_Document_In_CTe_Dependency (fdicd_fiin_fkey);
CREATE INDEX IF NOT EXISTS fddp_inbound_item ON Fiscal_Document_Out_Dependency (fddp_origem_fiit_fkey);
CREATE INDEX IF NOT EXISTS rqd_inbound_item ON RQD (rrqd_origem_fiit_fkey);
CREATE INDEX IF NOT EXISTS finsv_inbound_document ON Fiscal_Document_In_Service (finsv_fiin_fkey);
