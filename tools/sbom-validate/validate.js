#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Validates each CycloneDX JSON document named against the schema of
// CycloneDX 1.6 in strict mode, offline, and exits 1 if any fails. The
// modules are those of package-lock.json, installed elsewhere and found
// through NODE_PATH, so that the repository holds no node_modules.
'use strict'
const { readFileSync } = require('node:fs')
const { Spec, Validation } = require('@cyclonedx/cyclonedx-library')

async function main (files) {
  if (files.length === 0) throw new Error('usage: validate.js FILE.cdx.json...')
  const validator = new Validation.JsonStrictValidator(Spec.Version.v1dot6)
  let failed = 0
  for (const file of files) {
    const text = readFileSync(file, 'utf8')
    // The schema takes any specVersion.
    const version = JSON.parse(text).specVersion
    const errors = version === '1.6'
      ? await validator.validate(text)
      : [{ message: `specVersion is ${JSON.stringify(version)}, not "1.6"` }]
    if (errors === null) {
      console.log(`${file}: valid CycloneDX 1.6`)
    } else {
      failed++
      console.error(`${file}: not valid CycloneDX 1.6:\n${JSON.stringify(errors, null, 2)}`)
    }
  }
  return failed === 0 ? 0 : 1
}

main(process.argv.slice(2)).then(
  status => { process.exitCode = status },
  error => { console.error(error.message); process.exitCode = 1 })
