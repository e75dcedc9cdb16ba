-- The purchase-order items a manual (nationalisation) document's items deliver.
ALTER TABLE Fiscal_Document_Out_Item_Buy_Order_Item
  ADD COLUMN IF NOT EXISTS fooi_fiot_fkey citext,
  ADD COLUMN IF NOT EXISTS fooi_buyo_fkey citext,
  ADD COLUMN IF NOT EXISTS fooi_prod_fkey citext;
