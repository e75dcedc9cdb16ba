-- The mark that puts a sales order into the next copy between the company's databases. It has a
-- column of its own: vivi_selected_tag is the tag of the order's invoicing batch (written by the
-- save, cleared by the release for invoicing) and must keep that one meaning.
ALTER TABLE Sell_Order
  ADD COLUMN IF NOT EXISTS vivi_sync_mark smallint NOT NULL DEFAULT 0;
