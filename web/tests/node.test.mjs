// The page's tests run on the node that scripts/test-web.sh named and checked (RK2_NODE
// or the PATH's), each test file in a process of its own: not on another node that the
// machine happens to have, which could hide what Debian 12's own node lacks.
import {test} from "node:test";
import assert from "node:assert/strict";

test("the tests run on the node test-web.sh checked", (t) => {
    const named = process.env.RK2_TEST_NODE_VERSION;
    if (!named) {
        t.skip("run outside test-web.sh, which names the node");
        return;
    }
    assert.equal(process.versions.node, named, `test-web.sh checked node ${named}, the tests run on ${process.execPath}`);
});
