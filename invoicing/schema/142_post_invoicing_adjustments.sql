-- After the invoicing run: services an order item bills as accessory expense or freight, and
-- the account position a fiscal model gives its documents' receivables.
ALTER TABLE Sell_Order_Iten
  ADD COLUMN IF NOT EXISTS seli_invoice_servico_desp_acc smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS seli_invoice_servico_frete smallint DEFAULT 0;

ALTER TABLE Fiscal_Models
  ADD COLUMN IF NOT EXISTS fimo_acpo_fkey citext;
