-- The unit in which a customer takes a product: pucmp_orig_qty of the item's own unit equal
-- pucmp_dest_qty of the customer's unit pucmp_dest_un. The installation fills it; outgoing
-- documents read it to give their items the customer's unit.
CREATE TABLE IF NOT EXISTS Product_Unit_Conversion_Out_Map (
  pucmp_pkey citext PRIMARY KEY DEFAULT NEWID(),
  pucmp_cust_fkey citext NOT NULL,
  pucmp_prod_fkey citext NOT NULL,
  pucmp_dest_un citext,
  pucmp_orig_qty numeric(19,6),
  pucmp_dest_qty numeric(19,6)
);
CREATE INDEX IF NOT EXISTS product_unit_conversion_out_map_customer
  ON Product_Unit_Conversion_Out_Map (pucmp_cust_fkey, pucmp_prod_fkey);

-- The unit an outgoing item is sold in.
ALTER TABLE Fiscal_Document_Out_Item ADD COLUMN IF NOT EXISTS fiot_prod_unit citext;
