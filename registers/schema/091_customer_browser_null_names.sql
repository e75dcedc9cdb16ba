-- The browser lists customers without a name first, so its name index keeps them first too.
DROP INDEX IF EXISTS customer_browser_name;
CREATE INDEX IF NOT EXISTS customer_browser_name_first ON Customer (cust_desc NULLS FIRST, cust_pkey);
