-- The supplier quotations kept with a product, as the product search lists them.
CREATE TABLE IF NOT EXISTS Product_Quotation (
  proq_pkey citext PRIMARY KEY DEFAULT NEWID(),
  proq_prod_fkey citext,
  proq_dist_fkey citext,
  proq_data_cotacao timestamp,
  proq_unit_pric numeric(19,4) DEFAULT 0,
  proq_cust_sem_imposto numeric(19,4) DEFAULT 0,
  proq_ipi numeric(19,4) DEFAULT 0,
  proq_icms numeric(19,4) DEFAULT 0,
  proq_entrega numeric(19,4) DEFAULT 0,   -- lead time in days
  proq_preferencial boolean DEFAULT false
);
CREATE INDEX IF NOT EXISTS product_quotation_product ON Product_Quotation (proq_prod_fkey);
