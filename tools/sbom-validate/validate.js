#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Validates each CycloneDX JSON document named against the schema of
// CycloneDX 1.6 in strict mode, offline, and exits 1 if any fails. The
// modules are those of package-lock.json, installed elsewhere and found
// through NODE_PATH, so that the repository holds no node_modules.
'use strict'
const { readFileSync } = require('node:fs')
const { Validation } = require('@cyclonedx/cyclonedx-library')

// The library names each version of CycloneDX by its number.
const VERSION = '1.6'

async function main (files) {
  if (files.length === 0) throw new Error('usage: validate.js FILE.cdx.json...')
  const validator = new Validation.JsonStrictValidator(VERSION)
  let failed = 0
  for (const file of files) {
    const text = readFileSync(file, 'utf8')
    // The schema takes any specVersion.
    const version = JSON.parse(text).specVersion
    const errors = version === VERSION
      ? await validator.validate(text)
      : [{ message: `specVersion is ${JSON.stringify(version)}, not "${VERSION}"` }]
    if (errors === null) {
      console.log(`${file}: valid CycloneDX ${VERSION}`)
    } else {
      failed++
      console.error(`${file}: not valid CycloneDX ${VERSION}:\n${JSON.stringify(errors, null, 2)}`)
    }
  }
  return failed === 0 ? 0 : 1
}

main(process.argv.slice(2)).then(
  status => { process.exitCode = status },
  error => { console.error(error.message); process.exitCode = 1 })
