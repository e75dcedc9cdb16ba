-- Purchase-order deliveries billed by outgoing documents (returns to the supplier).
CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Item_Buy_Order_Item (
  fooi_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Fiscal_Document_Out_Item_Buy_Order_Item
  ADD COLUMN IF NOT EXISTS fooi_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS fooi_buoi_fkey citext,
  ADD COLUMN IF NOT EXISTS fooi_qty numeric(19,4);

