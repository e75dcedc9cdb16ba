-- The customer browser lists customers by name: its grid statement reads them in this order.
CREATE INDEX IF NOT EXISTS customer_browser_name ON Customer (cust_desc, cust_pkey);
